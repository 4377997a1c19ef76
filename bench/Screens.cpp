// Every screen of the real game: how long it takes to build, its heaviest frame, and the memory of it all.

#include "Measure.h"

#include "core/Screens.h"
#include "support/MainMenu.h"
#include "support/Pupil.h"
#include "support/Tour.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <malloc.h>
#include <utility>

namespace flockbash {
namespace {

void reachTheMainMenu(Game& game) {
    tapTitle(game);
    game.waitForScene("MainScene");
}

/// A returning player at the argument's pixels a point.
SimulationOptions veteranAt(benchmark::State& state) {
    SimulationOptions options = veteran();
    options.scale = static_cast<float>(state.range(0));
    return options;
}

/// With the graphics driver's start-up, and with the main menu that a returning player's launch builds ahead.
void startToFirstFrame(benchmark::State& state) {
    const SimulationOptions options = veteranAt(state);
    for ([[maybe_unused]] auto launch : state) {
        std::optional<Game> game;
        state.SetIterationTime(millisecondsFor([&] { game.emplace(options).draw(); }) / 1000);
    }
}

/// The frame in which a screen is built, on the road that a player takes to it and back.
void buildScreen(benchmark::State& state, PlayMode mode, Ref<Scene> (*build)()) {
    Game game(veteran());
    reachTheMainMenu(game);
    double wayBack = 0;
    for ([[maybe_unused]] auto visit : state) {
        util().selectedMode = mode;
        state.SetIterationTime(millisecondsFor([&] { screens::changeTo(build()); }) / 1000);
        game.wait(2);
        // The main menu drops its own art on the way to most screens.
        frameCache().removeSheet("img_main");
        textureCache().remove("img_main.png");
        textureCache().remove("img_back.jpg");
        wayBack += millisecondsFor([&] {
            util().selectedMode = mode;
            screens::changeTo(screens::mainMenu());
        });
        game.wait(2);
        textureCache().clear();
    }
    state.counters["main_menu_ms"] = wayBack / static_cast<double>(state.iterations());
}

/// Looks at the screen five times a second while `play` plays, and reports the heaviest frame it saw.
void heaviestFrame(benchmark::State& state, const SimulationOptions& options,
                   const std::function<void(Game&)>& play) {
    Game game(options);
    DrawTimer timer(game);
    DrawTimer::Sample heaviest;
    int frame = 0;
    game.afterStep = [&] {
        // A quick look picks out the candidates, and a longer one rules out a hiccup of the machine.
        if (++frame % 12 != 0 || timer.sample(1).ratio() <= heaviest.ratio())
            return;
        if (const DrawTimer::Sample sample = timer.sample(9); sample.ratio() > heaviest.ratio())
            heaviest = sample;
    };
    for ([[maybe_unused]] auto once : state) {
        play(game);
        state.SetIterationTime(heaviest.milliseconds / 1000);
    }
    state.counters = {{"yardstick_ms", heaviest.yardstick},
                      {"ratio", heaviest.ratio()},
                      {"draw_calls", heaviest.drawCalls}};
}

void heaviestInMode(benchmark::State& state, PlayMode mode) {
    heaviestFrame(state, veteran(), [mode](Game& game) {
        const auto watch = std::exchange(game.afterStep, {});
        reachTheMainMenu(game);
        game.afterStep = watch;
        visitMode(game, mode);
    });
}

void heaviestOnFirstLaunch(benchmark::State& state) {
    heaviestFrame(state, {}, [](Game& game) {
        tapTitle(game);
        while (game.sceneName() != "GameTutoScene")
            game.tap(screenCentre);
        Pupil(game).playToMainMenu();
    });
}

void heaviestInMainMenu(benchmark::State& state) {
    heaviestFrame(state, veteran(), [](Game& game) {
        reachTheMainMenu(game);
        for (const char* button : {"GET HERO", "img_close.png", "img_menu.png", "CREDITS"}) {
            game.tapOn(button);
            game.wait(7);
        }
    });
}

double residentMegabytes(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word && word != field) {
    }
    double kilobytes = 0;
    status >> kilobytes;
    return kilobytes / 1024;
}

/// After 5 trips and after the last. Each case wants a process of its own (see the Makefile), for the peak
/// and what the graphics driver keeps are the process's.
void memoryOverTrips(benchmark::State& state, bool isDrawn) {
    SimulationOptions options = veteranAt(state);
    options.drawsEveryFrame = isDrawn;
    Game game(options);
    reachTheMainMenu(game);
    for (int trips = 0; [[maybe_unused]] auto trip : state) {
        for (const PlayMode mode : allModes)
            visitMode(game, mode, 30);
        game.events = {};
        game.events.shrink_to_fit();
        if (++trips == 5 || trips == state.max_iterations) {
            const auto heap = mallinfo2();
            state.counters["heap_MB_" + std::to_string(trips)] =
                static_cast<double>(heap.uordblks + heap.hblkhd) / (1 << 20);
            state.counters["resident_MB_" + std::to_string(trips)] = residentMegabytes("VmRSS:");
        }
    }
    state.counters["peak_MB"] = residentMegabytes("VmHWM:");
}

template <int times>
void timedByHand(benchmark::internal::Benchmark* benchmark) {
    benchmark->UseManualTime()->Iterations(times)->Unit(benchmark::kMillisecond);
}

BENCHMARK(startToFirstFrame)->ArgName("scale")->Arg(1)->Arg(2)->Apply(timedByHand<5>);
BENCHMARK_CAPTURE(buildScreen, stream, PlayMode::Stream, screens::stream)->Apply(timedByHand<5>);
BENCHMARK_CAPTURE(buildScreen, classic, PlayMode::Classic, screens::versus)->Apply(timedByHand<5>);
BENCHMARK_CAPTURE(buildScreen, hero, PlayMode::Hero, screens::versus)->Apply(timedByHand<5>);
BENCHMARK_CAPTURE(buildScreen, run, PlayMode::Run, screens::run)->Apply(timedByHand<5>);
BENCHMARK_CAPTURE(buildScreen, tutorial, PlayMode::Classic, screens::tutorial)->Apply(timedByHand<5>);
BENCHMARK(heaviestOnFirstLaunch)->Apply(timedByHand<1>);
BENCHMARK(heaviestInMainMenu)->Apply(timedByHand<1>);
BENCHMARK_CAPTURE(heaviestInMode, stream, PlayMode::Stream)->Apply(timedByHand<1>);
BENCHMARK_CAPTURE(heaviestInMode, extra, PlayMode::Extra)->Apply(timedByHand<1>);
BENCHMARK_CAPTURE(heaviestInMode, classic, PlayMode::Classic)->Apply(timedByHand<1>);
BENCHMARK_CAPTURE(heaviestInMode, hero, PlayMode::Hero)->Apply(timedByHand<1>);
BENCHMARK_CAPTURE(heaviestInMode, run, PlayMode::Run)->Apply(timedByHand<1>);
BENCHMARK_CAPTURE(memoryOverTrips, undrawn, false)
    ->ArgName("scale")
    ->Arg(1)
    ->Iterations(50)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(memoryOverTrips, drawn, true)
    ->ArgName("scale")
    ->Arg(1)
    ->Arg(2)
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace flockbash
