#pragma once

#include "stream/Rules.h"

#include <functional>

namespace flockbash::stream {

/// Where the computer puts a box of `value`. Each number has a home slot; when that is taken, the box
/// goes to whichever side of it keeps the order. `row` must have an empty slot. `drawBelow(n)` gives a
/// random number from 0 to n - 1, and is called at most once.
int computerSlot(const Row& row, int value, const std::function<int(int)>& drawBelow);

} // namespace flockbash::stream
