// The bench's children: what they are started with, and what they are given of each other.

#include "Processes.h"
#include "support/TempFolder.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <future>
#include <thread>

namespace flockbash {
namespace {

/// This program's open descriptors beyond the standard streams that are pipes, counting only those that
/// a program it starts would be given.
int inheritedPipes() {
    int pipes = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        const int descriptor = std::stoi(entry.path().filename().string());
        struct stat status {};
        if (descriptor > STDERR_FILENO && fstat(descriptor, &status) == 0 && S_ISFIFO(status.st_mode) &&
            (fcntl(descriptor, F_GETFD) & FD_CLOEXEC) == 0)
            ++pipes;
    }
    return pipes;
}

void countPipes(const std::vector<std::string>& /*arguments*/) { printFigure("pipes", inheritedPipes()); }
const bool countPipesRegistered = registerChild("count-pipes", "", countPipes);

void sleepFor(const std::vector<std::string>& arguments) {
    std::this_thread::sleep_for(std::chrono::duration<double>(numberIn(arguments[0], 0, 10)));
}
const bool sleepRegistered = registerChild("sleep", "SECONDS", sleepFor);

TEST(BenchChildren, SeeNoPipeOfAnotherChildNorTheirOwnBeyondTheirOutput) {
    const int ours = inheritedPipes();
    auto sleeper = std::async(std::launch::async, [] { return runSelf("sleep", {"1"}); });
    // Long enough for the sleeper to have started, and its pipe to be open here.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(runSelf("count-pipes", {}).figures.at("pipes"), ours);
    sleeper.get();
}

struct Outcome {
    int status = -1;
    std::string errors;
};

/// Runs a program built beside this one with its standard output on `figures`, and keeps what it says on
/// standard error.
Outcome run(const std::string& program, const std::vector<std::string>& arguments,
            const std::string& figures = "/dev/null") {
    std::string command = "'" + besideThisProgram(program).string() + "'";
    for (const std::string& argument : arguments)
        command += " '" + argument + "'";
    command += " 2>&1 >'" + figures + "'";
    FILE* output = popen(command.c_str(), "r");
    if (!output)
        return {};
    Outcome outcome;
    char buffer[4096];
    for (std::size_t count; (count = std::fread(buffer, 1, sizeof buffer, output)) > 0;)
        outcome.errors.append(buffer, count);
    const int status = pclose(output);
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return outcome;
}

/// A picture for the bare yardstick to draw, in a folder of the test's own: tests run side by side.
struct WithAPicture : testing::Test {
    TempFolder folder;
    std::string picture = folder / "bench-bare.bmp";

    void SetUp() override {
        SDL_Surface* square = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 24, SDL_PIXELFORMAT_RGB24);
        ASSERT_TRUE(square);
        ASSERT_EQ(SDL_SaveBMP(square, picture.c_str()), 0);
        SDL_FreeSurface(square);
    }
};
struct BadBenchArguments : WithAPicture {};
struct BenchFigures : WithAPicture {};

TEST_F(BadBenchArguments, EndInAUsageLineAndStatusTwo) {
    struct Case {
        const char* program;
        std::vector<std::string> arguments;
    };
    const Case cases[] = {
        {"flockbash-bench", {"--child"}},
        {"flockbash-bench", {"--child", "nobody"}},
        {"flockbash-bench", {"--child", "memory-trips"}},
        {"flockbash-bench", {"--child", "memory-trips", "1", "drawn", "6"}},
        {"flockbash-bench", {"--child", "memory-trips", "1", "drawn", "6", "kept", "6"}},
        {"flockbash-bench", {"--child", "memory-trips", "one", "drawn", "6", "kept"}},
        {"flockbash-bench", {"--child", "memory-trips", "1", "painted", "6", "kept"}},
        {"flockbash-bench", {"--child", "memory-trips", "1", "drawn", "2.5", "kept"}},
        {"flockbash-bench", {"--child", "memory-trips", "1", "drawn", "0", "kept"}},
        {"flockbash-bench", {"--child", "memory-trips", "1", "drawn", "6", "freed"}},
        {"flockbash-bench", {"--child", "first-frames", "1", "new", "1e18"}},
        {"flockbash-bench", {"--child", "first-frames", "1", "new", "-1"}},
        {"flockbash-bench", {"--child", "first-frames", "1", "new", "nan"}},
        {"flockbash-bench", {"--child", "first-frames", "0", "new", "0"}},
        {"flockbash-bench", {"--child", "first-frames", "40", "new", "0"}},
        {"flockbash-bench", {"--child", "first-frames", "2x", "new", "0"}},
        {"flockbash-bench", {"--child", "first-frames", "1", "old", "0"}},
        {"flockbash-bench-bare", {}},
        {"flockbash-bench-bare", {picture}},
        {"flockbash-bench-bare", {picture, "junk"}},
        {"flockbash-bench-bare", {picture, "2x"}},
        {"flockbash-bench-bare", {picture, "0"}},
        {"flockbash-bench-bare", {picture, "1e30"}},
        {"flockbash-bench-bare", {picture, "1", "1"}},
    };
    for (const auto& [program, arguments] : cases) {
        std::string line = program;
        for (const std::string& argument : arguments)
            line += " " + argument;
        SCOPED_TRACE(line);
        const Outcome outcome = run(program, arguments);
        EXPECT_EQ(outcome.status, usageStatus);
        EXPECT_EQ(outcome.errors.rfind("usage: " + std::string(program), 0), 0u) << outcome.errors;
    }
}

TEST_F(BadBenchArguments, AreNoneOfThoseThatTheBenchGives) {
    // As the bench writes them, with std::to_string.
    EXPECT_EQ(run("flockbash-bench", {"--child", "first-frames", "1.000000", "new", "0.000000"}).status, 0);
    EXPECT_EQ(run("flockbash-bench-bare", {picture, "2.000000"}).status, 0);
}

// The figures are what these programs are run for: lost without a word, a run would seem to have gone well.
TEST_F(BenchFigures, ThatCannotBeWrittenEndInALineAndAFailure) {
    if (!std::filesystem::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full here";
    struct Case {
        const char* program;
        std::vector<std::string> arguments;
    };
    const Case cases[] = {
        {"flockbash-bench", {"--child", "first-frames", "1", "new", "0"}},
        {"flockbash-bench-bare", {picture, "1"}},
        // The bench's own report ends the same way; listing the benchmarks runs none.
        {"flockbash-bench", {"--benchmark_list_tests=true"}},
    };
    for (const auto& [program, arguments] : cases) {
        SCOPED_TRACE(program + (" " + arguments.front()));
        const Outcome outcome = run(program, arguments, "/dev/full");
        EXPECT_EQ(outcome.status, EXIT_FAILURE);
        EXPECT_EQ(outcome.errors,
                  program + std::string(": its figures cannot be written: No space left on device\n"));
    }
}

} // namespace
} // namespace flockbash

int main(int argc, char** argv) {
    if (const int status = flockbash::runChildIfAsked(argc, argv); status >= 0)
        return status;
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
