// Sets monkeys on the game for many simulated hours, or replays the visit of one that broke it.

#include "platform/host/Memory.h"
#include "soak/Monkey.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <thread>

namespace {

constexpr int minutesEach = 15;

int visit(unsigned seed) {
    const flockbash::MonkeyReport report = flockbash::runMonkey(seed, minutesEach * 60);
    std::printf("seed %u:", seed);
    for (const auto& [scene, seconds] : report.seconds)
        std::printf(" %s %.0f s,", scene.c_str(), seconds);
    std::printf(" %s\n", report.failure.empty() ? "ok" : report.failure.c_str());
    return report.failure.empty() ? EXIT_SUCCESS : EXIT_FAILURE;
}

/// Each visit is a process of its own, so that a crash or a leak is pinned on its seed.
int soak(const char* program, unsigned hours) {
    const unsigned visits = hours * 60 / minutesEach;
    std::map<pid_t, unsigned> running;
    int failures = 0;
    for (unsigned seed = 1; seed <= visits || !running.empty();) {
        if (seed <= visits && running.size() < std::max(std::thread::hardware_concurrency(), 1u)) {
            std::fflush(stdout);
            const pid_t child = fork();
            if (child == 0)
                std::exit(visit(seed));
            running[child] = seed++;
            continue;
        }
        int status = 0;
        const pid_t child = wait(&status);
        if (status != 0) {
            std::printf("FAILED; replay it with: %s --seed %u\n", program, running[child]);
            ++failures;
        }
        running.erase(child);
    }
    std::printf("%u simulated hours in %u visits, %d failed\n", hours, visits, failures);
    return failures == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}

} // namespace

int main(int argc, char** argv) {
    flockbash::returnLargeBlocksWhenFreed();
    const std::string option = argc == 3 ? argv[1] : "";
    const auto number = static_cast<unsigned>(argc == 3 ? std::strtoul(argv[2], nullptr, 10) : 0);
    if (option == "--seed")
        return visit(number);
    if (option == "--hours")
        return soak(argv[0], number);
    std::fputs("usage: flockbash-soak --hours N | --seed N\n", stderr);
    return EXIT_FAILURE;
}
