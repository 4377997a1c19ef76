#pragma once

// What a side's DIFFICULTY level, 0 to 2, comes to. The level is kept only as the side's maximum HP.

namespace flockbash::versus {

constexpr int levelCount = 3;

constexpr int maxMentalAt(int level) { return 400 - 100 * level; }
constexpr int levelOf(int maxMental) { return (400 - maxMental) / 100; }

/// What a match pays a side, won or lost.
constexpr int goldFor(int maxMental) { return (maxMental - 200) / 10 + 5; }

} // namespace flockbash::versus
