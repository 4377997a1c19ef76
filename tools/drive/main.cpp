#include "drive/Script.h"
#include "platform/host/Memory.h"

#include <iostream>

int main(int argc, char** argv) {
    flockbash::returnLargeBlocksWhenFreed();
    try {
        const auto options = flockbash::parseDriveOptions(std::vector<std::string>(argv + 1, argv + argc));
        flockbash::Simulation game(options);
        for (std::string line; std::getline(std::cin, line);)
            std::cout << flockbash::runDriveCommand(game, line) << std::endl;
        return EXIT_SUCCESS;
    } catch (const std::invalid_argument& error) {
        std::cerr << "flockbash-drive: " << error.what()
                  << "\nusage: flockbash-drive [--seed N] [--lang en|ko|ja] "
                  << "[--settings FILE] [--set KEY=VALUE]... [--draw] [--scale S]\n";
    } catch (const std::exception& error) {
        std::cerr << "flockbash-drive: " << error.what() << '\n';
    }
    return EXIT_FAILURE;
}
