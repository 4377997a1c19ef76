#pragma once

#include <random>

namespace flockbash {

/// Restarts the game's 48-bit generator from the host's time of day.
void seedRandom();

/// The generator's next draw, modulo `count`. C++ does not order a call's arguments, so each draw
/// belongs in a statement of its own, or in a braced list.
int randomBelow(int count);

/// An engine for dealing whole sequences, seeded from the host's random device.
std::mt19937 makeShuffler();

} // namespace flockbash
