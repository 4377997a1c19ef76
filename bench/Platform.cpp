// The platform layer alone, under a crowd of sprites and of particles. The time shown is that of one step.

#include "Measure.h"

#include "common/Motions.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/scene/Sprite.h"
#include "support/Allocations.h"

#include <benchmark/benchmark.h>

namespace flockbash {
namespace {

// Drawing is sampled before the loop, so the loop's time covers game.step() and the counting
// around it, but no drawing.
void measure(benchmark::State& state, Game& game) {
    game.wait(2);
    const DrawTimer::Sample drawing = DrawTimer(game).sample(20);
    long allocations = 0;
    for ([[maybe_unused]] auto frame : state) {
        // Where no count is available both readings are 0, so a reported 0 does not by itself mean
        // that nothing was allocated. The sum runs over all iterations.
        const long before = allocationCount().value_or(0);
        game.step();
        allocations += allocationCount().value_or(0) - before;
    }
    state.counters = {{"draw_ms", drawing.milliseconds},
                      {"draw_calls", drawing.drawCalls},
                      {"allocations", static_cast<double>(allocations)}};
}

void movingSprites800(benchmark::State& state) {
    Game game;
    Layer& stage = game.openBlank();
    // Twenty to a row, with 25 points between rows: i = 799 lands at x = 20 + 19 * 30 = 590, y =
    // 20 + 39 * 25 = 995.
    for (int i = 0; i < 800; ++i)
        stage.add(Sprite::fromFile("img_sheep_head.png"), {.at = {20 + i % 20 * 30, 20 + i / 20 * 25}})
            ->runAction(bobForever(1, 20));
    measure(state, game);
}

void particles2000(benchmark::State& state) {
    Game game;
    Layer& stage = game.openBlank();
    for (int i = 0; i < 10; ++i) {
        auto* flame = stage.add(ParticleSystem::create(ParticleSystem::Preset::Sun, "fire.png"),
                                {.at = {60 + 55 * i, 512}});
        // Ten flames of 200 make up the 2000.
        flame->emitter.totalParticles = 200;
        flame->emitter.emissionRate.reset();
        flame->emitter.lifeVariance = 0;
        flame->runAction(bobForever(1, 300));
    }
    measure(state, game);
}

BENCHMARK(movingSprites800)->Unit(benchmark::kMicrosecond);
BENCHMARK(particles2000)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace flockbash
