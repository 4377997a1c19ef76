#pragma once

#include "common/Palette.h"

#include <array>
#include <optional>
#include <random>

/// The rules of STREAM: what is dealt, what a row of slots holds, and what it pays.
namespace flockbash::stream {

constexpr int slotCount = 10;
constexpr int roundCount = 3;

/// The value of the box shown as "??". The others are 1 to 15; unlike on a pile's sheep, 9 is just 9.
constexpr int wild = 0;
constexpr int emptySlot = -1;

/// A round's share of a sequence: 0 to 15, and 6 to 10 again. Only its first ten entries are dealt.
constexpr int blockSize = 21;
using Sequence = std::array<int, roundCount * blockSize>;

/// Everything that is drawn for one game.
struct Deal {
    Sequence bottomSequence;
    Sequence topSequence;
    std::array<SheepColor, roundCount> roundColors;
};

/// The sides get the same boxes in round 1, the same boxes in different orders in round 2, and different
/// boxes in the final round.
Deal dealGame(std::mt19937 shuffler);

/// The number that each slot counts as, in reading order. A wild box counts as `wild` until it has
/// taken a neighbour's number.
using Row = std::array<int, slotCount>;

/// The row once a box of `value` has landed in `slot`.
Row withBox(Row row, int slot, int value);

/// Neighbouring slots whose numbers never go down.
struct Run {
    int first = 0;
    int length = 0;

    constexpr bool holds(int slot) const { return slot >= first && slot < first + length; }
    constexpr bool operator==(const Run&) const = default;
};

/// The longest run, and the earliest of equals. Its length is 0 in an empty row.
Run findStream(const Row& row);

/// What a run of at least one slot pays. The x2 slot makes it pay as if it were one slot longer.
int streamPoints(Run run, std::optional<int> bonusSlot);

/// The gold for a game's points.
int goldFor(int points);

} // namespace flockbash::stream
