/*
 * Chooses a slot by trying, in turn, the special values, the home slot, the two slots on the side
 * that keeps the order, and at last an end of the free slots.
 */
#include "stream/Computer.h"

#include <algorithm>
#include <vector>

namespace flockbash::stream {

int computerSlot(const Row& row, int value, const std::function<int(int)>& drawBelow) {
    std::vector<int> freeSlots;
    for (int slot = 0; slot < slotCount; ++slot) {
        if (row[slot] == emptySlot)
            freeSlots.push_back(slot);
    }
    // Slots were gathered from left to right, so the list is sorted, which the binary search below
    // needs.
    const int firstFree = freeSlots.front();
    const int lastFree = freeSlots.back();

    if (value == wild)
        return freeSlots[drawBelow(static_cast<int>(freeSlots.size()))];
    if (value == 1)
        return firstFree;
    if (value == 15)
        return lastFree;

    const bool isLow = value <= 5;
    const bool isHigh = value >= 11;
    // Low 2 to 5 have homes 1 to 4, middle 6 to 10 have 2 to 6, and high 11 to 14 have 5 to 8, so
    // the groups overlap.
    const int home = value - (isLow ? 1 : isHigh ? 6 : 4);
    // A slot off the row is simply not found. Value 2, with home 1, may ask for slot -1 without
    // harm.
    const auto isFree = [&](int slot) { return std::ranges::binary_search(freeSlots, slot); };
    if (isFree(home)) {
        // The draw comes last, so it is made only if the next slot is free too; then one box in
        // three strays.
        const bool strays = (isLow || isHigh) && isFree(home + 1) && drawBelow(3) == 0;
        return strays ? home + 1 : home;
    }

    // A low number goes after its equal, any other before it.
    const bool goesRight = isLow ? row[home] <= value : row[home] < value;
    const int step = goesRight ? 1 : -1;
    for (const int slot : {home + step, home + 2 * step}) {
        if (isFree(slot))
            return slot;
    }
    // Low numbers fall back to the left end and high ones to the right; a middle one follows the
    // side it was trying.
    return isHigh || (goesRight && !isLow) ? lastFree : firstFree;
}

} // namespace flockbash::stream
