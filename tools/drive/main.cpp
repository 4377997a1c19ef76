#include "drive/Script.h"
#include "platform/host/Process.h"

#include <cerrno>
#include <cstring>
#include <iostream>

namespace {

/// Of a command line that it cannot use, as the shell's own tools end.
constexpr int usageStatus = 2;

} // namespace

int main(int argc, char** argv) {
    flockbash::prepareProcess(flockbash::QuitSignals::EndProgram);
    // The streams keep buffers of their own, so that a long line is skipped a buffer at a time.
    std::ios::sync_with_stdio(false);
    flockbash::SimulationOptions options;
    try {
        options = flockbash::parseDriveOptions(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::invalid_argument& error) {
        // Refused before the game starts, and not at the first drawing once time has passed.
        std::cerr << "flockbash-drive: " << error.what()
                  << "\nusage: flockbash-drive [--seed N] [--lang en|ko|ja] "
                  << "[--settings FILE] [--set KEY=VALUE]... [--draw] [--scale S]\n";
        return usageStatus;
    }
    try {
        flockbash::Simulation game(options);
        while (const std::optional<std::string> answer = flockbash::runNextDriveCommand(game, std::cin)) {
            std::cout << *answer << std::endl;
            // Whoever sends the commands has lost what they did, so going on would only hide it.
            if (!std::cout) {
                const int reason = errno;
                std::cerr << "flockbash-drive: its answers cannot be written: " +
                                 std::string(std::strerror(reason)) + '\n';
                return EXIT_FAILURE;
            }
        }
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        std::cerr << "flockbash-drive: " << error.what() << '\n';
    }
    return EXIT_FAILURE;
}
