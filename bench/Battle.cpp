// A battle with both piles full and both sides firing. The time shown is that of one whole game step.

#include "Measure.h"

#include "battle/Battle.h"

#include <benchmark/benchmark.h>
#include <box2d/b2_world.h>

namespace flockbash {
namespace {

/// A charge of two full slots fills its gauge for longer than this.
constexpr int framesOfFiring = 5 * 60;

void fillAndFire(Game& game, TestBattle& battle) {
    for (Side* side : battle.sides()) {
        side->maxMental = 400;
        side->startSheep = 20;
        side->spawnInterval = 2;
    }
    battle.initGame();
    battle.openGame();
    game.wait(2);
    for (Side* side : battle.sides()) {
        for (const int slot : {0, 1}) {
            side->slot(slot).setContent({SheepColor::Red, 1, slotLimit});
            battle.fireSlot(*side, slot);
        }
    }
    game.events.clear();
}

void battleStep(benchmark::State& state) {
    Game game;
    auto& battle = game.open<TestBattle>();
    double whole = 0;
    double physics = 0;
    for (int frame = 0; [[maybe_unused]] auto iteration : state) {
        if (frame++ % framesOfFiring == 0)
            fillAndFire(game, battle);
        const double step = millisecondsFor([&] { game.step(); });
        state.SetIterationTime(step / 1000);
        whole += step;
        // Box2D times its own steps: these very piles, in these very frames.
        for (const Side* side : battle.sides())
            physics += side->pile->world().GetProfile().step;
    }
    state.counters = {{"box2d_us", 1000 * physics / static_cast<double>(state.iterations())},
                      {"ratio", whole / physics}};
}

/// At the argument's pixels a point, with the pictures that such a display picks, against a yardstick drawn
/// on the same window.
void battleDraw(benchmark::State& state) {
    Game game({.scale = static_cast<float>(state.range(0))});
    fillAndFire(game, game.open<TestBattle>());
    DrawTimer timer(game);
    DrawTimer::Sample total;
    for ([[maybe_unused]] auto iteration : state) {
        game.wait(0.1);
        const DrawTimer::Sample sample = timer.sample(5);
        state.SetIterationTime(sample.milliseconds / 1000);
        total = {total.milliseconds + sample.milliseconds, total.yardstick + sample.yardstick,
                 sample.drawCalls};
    }
    state.counters = {{"yardstick_ms", total.yardstick / static_cast<double>(state.iterations())},
                      {"ratio", total.ratio()},
                      {"draw_calls", total.drawCalls}};
}

BENCHMARK(battleStep)->UseManualTime()->Iterations(20 * framesOfFiring)->Unit(benchmark::kMicrosecond);
BENCHMARK(battleDraw)
    ->ArgName("scale")
    ->Arg(1)
    ->Arg(2)
    ->UseManualTime()
    ->Iterations(framesOfFiring / 6)
    ->Unit(benchmark::kMillisecond)
    ->Apply(repeatedForSpread);

} // namespace
} // namespace flockbash
