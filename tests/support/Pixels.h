#pragma once

#include "support/Game.h"

#include <cstdint>
#include <vector>

// Whole drawings of the screen, to hold one against another.

namespace flockbash {

/// Every pixel drawn on the window so far, as red, green, blue and alpha, row by row from the top.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> bytes;

    static Pixels of(Window& window);
};

/// The same to the byte; otherwise how many pixels differ, and where the first is.
testing::AssertionResult areSame(const Pixels& expected, const Pixels& actual);

/// Draws the game's screen with the canvas joining batches, and again with it drawing everything in the
/// order given, and holds the two against each other.
testing::AssertionResult joinedBatchesDrawAsInOrder(Game& game);

} // namespace flockbash
