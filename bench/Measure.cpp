/*
 * Times a game's draw beside a fixed load of textured triangles on the same renderer, so that the
 * ratio of the two can be compared where bare milliseconds cannot. The constructor draws the game
 * once to get its window, fits the triangles to that window's pixels and makes the one texture
 * they share. A sample then alternates the two draws and keeps the shortest time of each.
 */
#include "Measure.h"

#include <SDL.h>

namespace flockbash {

namespace {

/// In the pixels of a window of `stretch` pixels a point, so that it covers what the screen covers.
std::vector<SDL_Vertex> yardstickTriangles(Vec2 stretch) {
    std::vector<SDL_Vertex> vertices;
    // The constant seed gives the same positions at each construction, so that one run's yardstick
    // matches the next.
    std::mt19937 chance(1);
    const auto addQuads = [&](int count, Size size) {
        for (int quad = 0; quad < count; ++quad) {
            const float x = std::uniform_real_distribution<float>(0, screenSize.width - size.width)(chance);
            const float y = std::uniform_real_distribution<float>(0, screenSize.height - size.height)(chance);
            // Two triangles a quad, spelled out because no index list is passed: (2 + 60 + 660) *
            // 6 makes 4332 vertices.
            for (const Vec2 corner : {Vec2{0, 0}, {1, 0}, {1, 1}, {0, 0}, {1, 1}, {0, 1}})
                vertices.push_back(
                    {{(x + corner.x * size.width) * stretch.x, (y + corner.y * size.height) * stretch.y},
                     {255, 255, 255, 255},
                     {corner.x, corner.y}});
        }
    };
    addQuads(2, screenSize);
    addQuads(60, {100, 100});
    addQuads(660, {40, 40});
    return vertices;
}

Vec2 pixelsPerPoint(SDL_Renderer* renderer) {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    return {static_cast<float>(width) / screenSize.width, static_cast<float>(height) / screenSize.height};
}

} // namespace

void repeatedForSpread(benchmark::internal::Benchmark* benchmark) {
    benchmark->Repetitions(3)
        ->ReportAggregatesOnly(true)
        ->ComputeStatistics("least",
                            [](const std::vector<double>& values) { return std::ranges::min(values); })
        ->ComputeStatistics("most",
                            [](const std::vector<double>& values) { return std::ranges::max(values); });
}

// window_ has to be declared before triangles_, as members are initialised in declaration order
// and the triangles need its renderer.
DrawTimer::DrawTimer(Game& game)
    : game_(game), window_(game.draw()),
      triangles_(yardstickTriangles(pixelsPerPoint(window_.canvas().renderer()))) {
    constexpr int side = 128;
    const std::vector<Color> pixels(side * side, {200, 150, 100, 180});
    picture_.reset(SDL_CreateTexture(window_.canvas().renderer(), SDL_PIXELFORMAT_RGBA32,
                                     SDL_TEXTUREACCESS_STATIC, side, side));
    SDL_UpdateTexture(picture_.get(), nullptr, pixels.data(), side * sizeof(Color));
    SDL_SetTextureBlendMode(picture_.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(picture_.get(), SDL_ScaleModeLinear);
}

DrawTimer::Sample DrawTimer::sample(int tries) {
    // Infinite at first so that the first attempt replaces both. The two minima may come from
    // different attempts.
    Sample best{HUGE_VAL, HUGE_VAL};
    for (int attempt = 0; attempt < tries; ++attempt) {
        best.yardstick = std::min(best.yardstick, millisecondsFor([this] { drawYardstick(); }));
        best.milliseconds = std::min(best.milliseconds, millisecondsFor([this] { game_.draw(); }));
    }
    best.drawCalls = window_.canvas().drawCalls();
    return best;
}

void DrawTimer::drawYardstick() {
    SDL_Renderer* renderer = window_.canvas().renderer();
    SDL_RenderClear(renderer);
    SDL_RenderGeometry(renderer, picture_.get(), triangles_.data(), static_cast<int>(triangles_.size()),
                       nullptr, 0);
    // SDL may only have queued the calls above, so the time must run on until this returns.
    window_.waitUntilDrawn();
}

} // namespace flockbash
