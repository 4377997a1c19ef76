/*
 * Works out deals, rows, runs and pay from the arguments alone, with no state kept between calls.
 * A deal fixes both sides' boxes for the whole game in advance. During a round withBox turns each
 * landing into a new row, and findStream picks the run that is lit and later paid. streamPoints
 * prices that run, and goldFor turns the final points into gold.
 */
#include "stream/Rules.h"

#include <algorithm>
#include <span>

namespace flockbash::stream {

namespace {

std::span<int> blockOf(Sequence& sequence, int round) {
    return std::span(sequence).subspan(round * blockSize, blockSize);
}

} // namespace

Deal dealGame(std::mt19937 shuffler) {
    constexpr std::array<int, blockSize> values{wild, 1,  2,  3,  4,  5, 6, 7, 8, 9, 10,
                                                11,   12, 13, 14, 15, 6, 7, 8, 9, 10};
    Deal deal{.roundColors = {SheepColor::Red, SheepColor::Green, SheepColor::Blue}};
    for (int round = 0; round < roundCount; ++round) {
        const std::span<int> block = blockOf(deal.bottomSequence, round);
        std::ranges::copy(values, block.begin());
        std::ranges::shuffle(block, shuffler);
    }
    std::ranges::shuffle(deal.roundColors, shuffler);

    deal.topSequence = deal.bottomSequence;
    // Only the ten entries that get dealt are shuffled, so both sides still receive the same
    // boxes. The final round below shuffles all 21, which can bring different ones into the first
    // ten.
    std::ranges::shuffle(blockOf(deal.topSequence, 1).first(slotCount), shuffler);
    std::ranges::shuffle(blockOf(deal.topSequence, 2), shuffler);
    return deal;
}

Row withBox(Row row, int slot, int value) {
    // Beyond either end of the row a neighbour counts as empty.
    const int next = slot + 1 < slotCount ? row[slot + 1] : emptySlot;
    const int previous = slot > 0 ? row[slot - 1] : emptySlot;
    // The following slot wins over the one before: a wild box landing between 4 and 7 becomes 7.
    if (value == wild && next != emptySlot)
        value = next;
    else if (value == wild && previous != emptySlot)
        value = previous;

    row[slot] = value;
    // A wild box that landed with no neighbours takes the number of the first box beside it.
    // Looking one slot each way is enough, as a round's block holds a single wild.
    if (next == wild)
        row[slot + 1] = value;
    if (previous == wild)
        row[slot - 1] = value;
    return row;
}

Run findStream(const Row& row) {
    Run best;
    Run current;
    for (int slot = 0; slot < slotCount; ++slot) {
        // A gap ends the run. The slot before is compared only while a run is going, so slot 0
        // never looks back past the start.
        if (row[slot] == emptySlot)
            current = {};
        else if (current.length > 0 && row[slot] >= row[slot - 1])
            ++current.length;
        else
            current = {slot, 1};

        // Strictly longer, so the earliest of equals stays: 3 5 5 2, a gap, then 1 4 9 gives slots
        // 0 to 2.
        if (current.length > best.length)
            best = current;
    }
    return best;
}

int streamPoints(Run run, std::optional<int> bonusSlot) {
    constexpr std::array streamScoreTable{1, 5, 15, 30, 50, 80, 120, 170, 230, 300, 400};
    const bool hasBonus = bonusSlot && run.holds(*bonusSlot);
    // Four slots pay entry 3, which is 30, or entry 4, which is 50, with the bonus. The eleventh
    // entry is there for a full row, which always holds the bonus slot once there is one.
    return streamScoreTable.at(hasBonus ? run.length : run.length - 1);
}

// The division drops the remainder: 250 points give 2 * 5 + 5 = 15. No points still give 5, and
// from 400 on it stays at 25.
int goldFor(int points) { return std::min(points / 100 * 5 + 5, 25); }

} // namespace flockbash::stream
