// The start, from the start of the process to its first frame drawn, each in a fresh process, by turns
// with the bare yardstick: a program that opens the same window, decodes the logo and draws it, and no more.

#include "Measure.h"
#include "Processes.h"

#include "support/Tour.h"

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <thread>

namespace flockbash {
namespace {

/// Launches of each, side by side.
constexpr int launches = 7;
/// Of the first seconds, which take their own time.
constexpr int longerLaunches = 3;
constexpr double firstSeconds = 6;
/// The most seconds that a child plays on: an hour is far beyond any case here.
constexpr double longestRun = 3600;

enum class Player { Returning, New };

SimulationOptions playerAt(Player player, float scale) {
    SimulationOptions options = player == Player::Returning ? veteran() : SimulationOptions{};
    options.scale = scale;
    return options;
}

/// The game's first frame, with the graphics driver's start-up, and then, given a number of seconds, that
/// many seconds of frames at 60 a second: the longest of them, and a bare frame on the same window.
///     --child first-frames SCALE returning|new SECONDS
void firstFrames(const std::vector<std::string>& arguments) {
    const auto scale = static_cast<float>(numberIn(arguments[0], 1, largestScale));
    const Player player = choiceOf(arguments[1], {"returning", "new"}) == 0 ? Player::Returning : Player::New;
    const auto frames = std::llround(numberIn(arguments[2], 0, longestRun) * 60);
    Game game(playerAt(player, scale));
    game.step();
    Window& window = game.draw();
    printFigure("first_frame_ns", steadyNanoseconds());
    if (frames == 0)
        return;
    double longest = 0;
    const auto frameTime = std::chrono::nanoseconds(1'000'000'000 / 60);
    auto due = std::chrono::steady_clock::now();
    for (long long frame = 1; frame < frames; ++frame) {
        std::this_thread::sleep_until(due += frameTime);
        longest = std::max(longest, millisecondsFor([&] {
                               game.step();
                               game.draw();
                           }));
    }
    double bare = HUGE_VAL;
    for (int attempt = 0; attempt < 20; ++attempt) {
        bare = std::min(bare, millisecondsFor([&] {
                            SDL_RenderClear(window.canvas().renderer());
                            window.waitUntilDrawn();
                        }));
    }
    printFigure("longest_ms", longest);
    printFigure("bare_ms", bare);
}
const bool firstFramesRegistered = registerChild("first-frames", "SCALE returning|new SECONDS", firstFrames);

std::vector<std::string> firstFramesArguments(float scale, Player player, double seconds) {
    return {std::to_string(scale), player == Player::Returning ? "returning" : "new",
            std::to_string(seconds)};
}

void setSpread(benchmark::State& state, const std::string& name, const Spread& spread) {
    state.counters[name + "_ms"] = spread.median;
    state.counters[name + "_least"] = spread.least;
    state.counters[name + "_most"] = spread.most;
}

void startToFirstFrame(benchmark::State& state, Player player) {
    const auto scale = static_cast<float>(state.range(0));
    const std::string logo = assetsBesideProgram() /
                             placeInSet("plenko_logo.jpg", scale > 1 ? PictureSet::TwoX : PictureSet::OneX);
    std::vector<double> game;
    std::vector<double> bare;
    for ([[maybe_unused]] auto once : state) {
        for (int launch = 0; launch < launches; ++launch) {
            bare.push_back(millisecondsToFirstFrame(
                runChild(besideThisProgram("flockbash-bench-bare"), {logo, std::to_string(scale)})));
            game.push_back(
                millisecondsToFirstFrame(runSelf("first-frames", firstFramesArguments(scale, player, 0))));
        }
        state.SetIterationTime(spreadOf(game).median / 1000);
    }
    setSpread(state, "game", spreadOf(game));
    setSpread(state, "bare", spreadOf(bare));
    state.counters["ratio"] = spreadOf(game).median / spreadOf(bare).median;
}

void longestOfFirstSeconds(benchmark::State& state, Player player) {
    const auto scale = static_cast<float>(state.range(0));
    std::vector<double> longest;
    std::vector<double> bare;
    for ([[maybe_unused]] auto once : state) {
        for (int launch = 0; launch < longerLaunches; ++launch) {
            const ChildRun run = runSelf("first-frames", firstFramesArguments(scale, player, firstSeconds));
            longest.push_back(run.figures.at("longest_ms"));
            bare.push_back(run.figures.at("bare_ms"));
        }
        state.SetIterationTime(spreadOf(longest).median / 1000);
    }
    setSpread(state, "longest", spreadOf(longest));
    state.counters["bare_ms"] = spreadOf(bare).median;
    state.counters["beyond_bare_ms"] = spreadOf(longest).median - spreadOf(bare).median;
}

void onceByHand(benchmark::internal::Benchmark* benchmark) {
    benchmark->ArgName("scale")->Arg(1)->Arg(2)->UseManualTime()->Iterations(1)->Unit(
        benchmark::kMillisecond);
}

BENCHMARK_CAPTURE(startToFirstFrame, returning, Player::Returning)->Apply(onceByHand);
BENCHMARK_CAPTURE(startToFirstFrame, new, Player::New)->Apply(onceByHand);
BENCHMARK_CAPTURE(longestOfFirstSeconds, returning, Player::Returning)->Apply(onceByHand);
BENCHMARK_CAPTURE(longestOfFirstSeconds, new, Player::New)->Apply(onceByHand);

} // namespace
} // namespace flockbash
