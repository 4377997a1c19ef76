#pragma once

#include "drive/Simulation.h"

namespace flockbash {

/// What came of one monkey's visit.
struct MonkeyReport {
    /// Empty when all went well.
    std::string failure;
    /// Simulated seconds, by scene.
    std::map<std::string, double> seconds;
};

/// Launches the game with a saved state that follows from `seed`, and plays it with random input for
/// that many simulated seconds: up to ten fingers, drags, cancels, the back key, trips to the background.
/// It fails if anything is missing, if the gold goes negative, or if a screen cannot be left.
MonkeyReport runMonkey(unsigned seed, double seconds);

} // namespace flockbash
