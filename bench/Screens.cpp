// Every screen of the real game: how long it takes to build, its heaviest frame, and the memory of it all.

#include "Measure.h"
#include "Processes.h"

#include "core/Screens.h"
#include "support/MainMenu.h"
#include "support/Pupil.h"
#include "support/Tour.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <future>
#include <malloc.h>
#include <utility>

namespace flockbash {
namespace {

void reachTheMainMenu(Game& game) {
    tapTitle(game);
    game.waitForScene("MainScene");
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

/// Looks at the screen once a second while `play` plays, and reports the heaviest frame it saw. A heavy
/// frame comes of what a screen holds, which lasts for seconds.
void heaviestFrame(benchmark::State& state, const SimulationOptions& options,
                   const std::function<void(Game&)>& play) {
    Game game(options);
    DrawTimer timer(game);
    DrawTimer::Sample heaviest;
    int frame = 0;
    game.afterStep = [&] {
        // A quick look picks out the candidates, and a longer one rules out a hiccup of the machine.
        if (++frame % 60 != 0 || timer.sample(1).ratio() <= heaviest.ratio())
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

/// A returning player at the argument's pixels a point.
SimulationOptions veteranAt(const benchmark::State& state) {
    SimulationOptions options = veteran();
    options.scale = static_cast<float>(state.range(0));
    return options;
}

void heaviestInMode(benchmark::State& state, PlayMode mode) {
    heaviestFrame(state, veteranAt(state), [mode](Game& game) {
        const auto watch = std::exchange(game.afterStep, {});
        reachTheMainMenu(game);
        game.afterStep = watch;
        visitMode(game, mode);
    });
}

void heaviestOnFirstLaunch(benchmark::State& state) {
    SimulationOptions newPlayer;
    newPlayer.scale = static_cast<float>(state.range(0));
    heaviestFrame(state, newPlayer, [](Game& game) {
        tapTitle(game);
        while (game.sceneName() != "GameTutoScene")
            game.tap(screenCentre);
        Pupil(game).playToMainMenu();
    });
}

void heaviestInMainMenu(benchmark::State& state) {
    heaviestFrame(state, veteranAt(state), [](Game& game) {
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

/// Drawing one frame in thirty holds the same pictures as drawing them all, in a fraction of the time:
/// every picture of a screen is decoded as the screen is built, and is drawn within its first half second.
constexpr int framesADrawing = 30;
/// Far beyond any case here.
constexpr int mostTrips = 1000;

/// The memory half-way and after the last trip, for the peak and what the graphics driver keeps are the
/// process's. Freeing, it drops every picture that the texture cache holds each time that a new screen has
/// come in, and keeps only what the screen on show holds itself.
///     --child memory-trips SCALE drawn|undrawn TRIPS kept|freeing
void memoryTrips(const std::vector<std::string>& arguments) {
    SimulationOptions options = veteran();
    options.scale = static_cast<float>(numberIn(arguments[0], 1, largestScale));
    const bool isDrawn = choiceOf(arguments[1], {"drawn", "undrawn"}) == 0;
    const int trips = wholeNumberIn(arguments[2], 1, mostTrips);
    const bool isFreeing = choiceOf(arguments[3], {"kept", "freeing"}) == 1;
    Game game(options);
    reachTheMainMenu(game);
    int frame = 0;
    bool wasFading = false;
    game.afterStep = [&] {
        if (isFreeing && wasFading && !director().isFading())
            textureCache().clear();
        wasFading = director().isFading();
        if (isDrawn && ++frame % framesADrawing == 0 && director().isAnimating())
            game.draw();
    };
    for (int trip = 1; trip <= trips; ++trip) {
        for (const PlayMode mode : allModes)
            visitMode(game, mode, 30);
        game.events = {};
        game.events.shrink_to_fit();
        if (trip == trips / 2 || trip == trips) {
            const auto heap = mallinfo2();
            const std::string when = trip == trips ? "last" : "half";
            printFigure("heap_MB_" + when, static_cast<double>(heap.uordblks + heap.hblkhd) / (1 << 20));
            printFigure("resident_MB_" + when, residentMegabytes("VmRSS:"));
        }
    }
    printFigure("peak_MB", residentMegabytes("VmHWM:"));
}
const bool memoryTripsRegistered =
    registerChild("memory-trips", "SCALE drawn|undrawn TRIPS kept|freeing", memoryTrips);

/// Runs of each at the same time, since memory does not depend on the time that they take.
constexpr int memoryRuns = 3;

/// Each run in a process of its own, so that the undrawn one never loads the graphics driver, and no run
/// inherits what another left behind. The yardstick is the least that the same trips can hold: the same
/// run freeing every picture that the screen on show does not hold, with glibc told from the start to map
/// every block of 1 MiB or more on its own, so that none stays in the heap once freed.
void memoryOverTrips(benchmark::State& state, bool isDrawn, int trips) {
    std::vector<std::string> arguments{std::to_string(state.range(0)), isDrawn ? "drawn" : "undrawn",
                                       std::to_string(trips), "kept"};
    std::vector<std::string> yardstickArguments = arguments;
    yardstickArguments.back() = "freeing";
    std::map<std::string, std::vector<double>> figures;
    for ([[maybe_unused]] auto once : state) {
        const double took = millisecondsFor([&] {
            std::vector<std::future<ChildRun>> runs;
            std::vector<std::future<ChildRun>> yardsticks;
            for (int run = 0; run < memoryRuns; ++run) {
                runs.push_back(
                    std::async(std::launch::async, [&] { return runSelf("memory-trips", arguments); }));
                yardsticks.push_back(std::async(std::launch::async, [&] {
                    return runSelf("memory-trips", yardstickArguments, {"MALLOC_MMAP_THRESHOLD_=1048576"});
                }));
            }
            for (auto& run : runs) {
                for (const auto& [name, value] : run.get().figures)
                    figures[name].push_back(value);
            }
            for (auto& yardstick : yardsticks)
                figures["yardstick_MB"].push_back(yardstick.get().figures.at("resident_MB_last"));
        });
        state.SetIterationTime(took / 1000);
    }
    for (const auto& [name, values] : figures)
        state.counters[name] = spreadOf(values).median;
    const Spread last = spreadOf(figures["resident_MB_last"]);
    state.counters["resident_MB_least"] = last.least;
    state.counters["resident_MB_most"] = last.most;
    state.counters["ratio"] = last.median / spreadOf(figures["yardstick_MB"]).median;
    state.counters["growth"] = last.median / spreadOf(figures["resident_MB_half"]).median;
}

template <int times>
void timedByHand(benchmark::internal::Benchmark* benchmark) {
    benchmark->UseManualTime()->Iterations(times)->Unit(benchmark::kMillisecond);
}

/// At both densities, a few times over: the median, with the range.
void heaviestTimes(benchmark::internal::Benchmark* benchmark) {
    benchmark->ArgName("scale")->Arg(1)->Arg(2)->Apply(timedByHand<1>);
    repeatedForSpread(benchmark);
}

BENCHMARK_CAPTURE(buildScreen, stream, PlayMode::Stream, screens::stream)->Apply(timedByHand<5>);
BENCHMARK_CAPTURE(buildScreen, classic, PlayMode::Classic, screens::versus)->Apply(timedByHand<5>);
BENCHMARK_CAPTURE(buildScreen, hero, PlayMode::Hero, screens::versus)->Apply(timedByHand<5>);
BENCHMARK_CAPTURE(buildScreen, run, PlayMode::Run, screens::run)->Apply(timedByHand<5>);
BENCHMARK_CAPTURE(buildScreen, tutorial, PlayMode::Classic, screens::tutorial)->Apply(timedByHand<5>);
BENCHMARK(heaviestOnFirstLaunch)->Apply(heaviestTimes);
BENCHMARK(heaviestInMainMenu)->Apply(heaviestTimes);
BENCHMARK_CAPTURE(heaviestInMode, stream, PlayMode::Stream)->Apply(heaviestTimes);
BENCHMARK_CAPTURE(heaviestInMode, extra, PlayMode::Extra)->Apply(heaviestTimes);
BENCHMARK_CAPTURE(heaviestInMode, classic, PlayMode::Classic)->Apply(heaviestTimes);
BENCHMARK_CAPTURE(heaviestInMode, hero, PlayMode::Hero)->Apply(heaviestTimes);
BENCHMARK_CAPTURE(heaviestInMode, run, PlayMode::Run)->Apply(heaviestTimes);
BENCHMARK_CAPTURE(memoryOverTrips, undrawn, false, 50)->ArgName("scale")->Arg(1)->Apply(timedByHand<1>);
BENCHMARK_CAPTURE(memoryOverTrips, drawn, true, 6)->ArgName("scale")->Arg(1)->Arg(2)->Apply(timedByHand<1>);

} // namespace
} // namespace flockbash
