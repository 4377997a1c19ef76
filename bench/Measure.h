#pragma once

#include "support/Game.h"

#include <SDL_render.h>
#include <benchmark/benchmark.h>

#include <chrono>

namespace flockbash {

double millisecondsFor(std::invocable auto work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

/// Runs a case three times, and reports the median of each figure with its least and its most.
void repeatedForSpread(benchmark::internal::Benchmark* benchmark);

/// Times the drawing of a game's screen against a yardstick, drawn by turns with it so that both meet the
/// same machine and the same pixels: one bare SDL_RenderGeometry call of two screen-sized quads, 60 sprites
/// of 100 x 100 points and 660 of 40 x 40, at the game's own scale.
class DrawTimer {
public:
    struct Sample {
        double milliseconds = 0;
        double yardstick = 0;
        int drawCalls = 0;

        double ratio() const { return yardstick > 0 ? milliseconds / yardstick : 0; }
    };

    explicit DrawTimer(Game& game);

    /// The screen as it is now: the best of `tries` for each.
    Sample sample(int tries);

private:
    void drawYardstick();

    Game& game_;
    Window& window_;
    std::vector<SDL_Vertex> triangles_;
    SdlHandle<SDL_Texture> picture_;
};

} // namespace flockbash
