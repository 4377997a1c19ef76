/*
 * Checks the rules of the stream game and the computer player's choice of slot without a screen.
 * Rows are built from small maps, so a case names just its filled slots. Most tests are tables of
 * input and expected result, while the deal is tried over twelve seeds because it is random. The
 * computer takes its chance from a function passed in, which lets a test fix the draw or forbid
 * it.
 */
#include "stream/Rules.h"

#include "stream/Computer.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace flockbash::stream {

namespace {

/// An empty row but for these numbers, by slot.
Row rowWith(const std::map<int, int>& numbers) {
    Row row;
    row.fill(emptySlot);
    // at() throws for a slot outside the row, so a mistyped case cannot write past its end.
    for (const auto& [slot, number] : numbers)
        row.at(slot) = number;
    return row;
}

std::vector<int> entries(const Sequence& sequence, int round, int count) {
    // Each round owns one block of the sequence. With blocks of 21 the third round starts at entry
    // 42.
    const auto first = sequence.begin() + round * blockSize;
    return {first, first + count};
}

TEST(StreamRules, SidesShareLessOfTheirBoxesWithEachRound) {
    // These 21 boxes are the same for both sides in every round. Ten of them fill a row, so the
    // sides can differ in which ten come first.
    const std::vector block{0, 1, 2, 3, 4, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 12, 13, 14, 15};
    std::set<SheepColor> openingColors;
    for (unsigned seed = 1; seed <= 12; ++seed) {
        const Deal deal = dealGame(std::mt19937(seed));
        const auto bottom = [&](int round) { return entries(deal.bottomSequence, round, slotCount); };
        const auto top = [&](int round) { return entries(deal.topSequence, round, slotCount); };
        for (int round = 0; round < roundCount; ++round) {
            EXPECT_TRUE(std::ranges::is_permutation(entries(deal.bottomSequence, round, blockSize), block));
            EXPECT_TRUE(std::ranges::is_permutation(entries(deal.topSequence, round, blockSize), block));
        }
        // First round: same boxes in the same order. Second: the same ten in another order. Third:
        // not even the same ten.
        EXPECT_EQ(bottom(0), top(0));
        EXPECT_NE(bottom(0), bottom(1));
        EXPECT_NE(bottom(1), top(1));
        EXPECT_TRUE(std::ranges::is_permutation(bottom(1), top(1)));
        EXPECT_FALSE(std::ranges::is_permutation(bottom(2), top(2)));
        EXPECT_EQ(std::set(deal.roundColors.begin(), deal.roundColors.end()).size(), 3u);
        openingColors.insert(deal.roundColors[0]);
    }
    // Over the twelve seeds every colour has to open a game at least once, or the colour order
    // would not be mixed.
    EXPECT_EQ(openingColors, (std::set{SheepColor::Red, SheepColor::Green, SheepColor::Blue}));
}

TEST(StreamRules, WildBoxTakesANeighboursNumber) {
    // A number fills open wilds directly beside it and goes no further: a 5 put in slot 1 turns
    // slots 0 and 2 into 5, but the wild in slot 3 stays open. A wild box looks at the next slot
    // before the previous one.
    const struct {
        const char* what;
        std::map<int, int> before;
        int slot, value;
        std::map<int, int> after;
    } cases[] = {
        {"alone at the start", {{2, 4}}, 0, wild, {{0, wild}, {2, 4}}},
        {"the next slot first", {{3, 3}, {5, 7}}, 4, wild, {{3, 3}, {4, 7}, {5, 7}}},
        {"else the one before", {{8, 12}}, 9, wild, {{8, 12}, {9, 12}}},
        {"even an open wild", {{3, 3}, {5, wild}}, 4, wild, {{3, 3}, {4, wild}, {5, wild}}},
        {"from a later box", {{0, wild}, {2, wild}, {3, wild}}, 1, 5, {{0, 5}, {1, 5}, {2, 5}, {3, wild}}},
        {"9 is not wild", {{3, 3}}, 4, 9, {{3, 3}, {4, 9}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(withBox(rowWith(c.before), c.slot, c.value), rowWith(c.after)) << c.what;
}

TEST(StreamRules, StreamIsTheEarliestLongestRun) {
    // A run is its first slot and its length. An empty slot breaks it, so 1 2, a gap and 3 4 are
    // two runs of two, and the earlier wins. In 5 6 7 1 2 3 4 2 8 9 the longest starts at slot 3
    // with length 4.
    const std::pair<Row, stream::Run> cases[] = {
        {rowWith({}), {0, 0}},
        {rowWith({{9, 2}}), {9, 1}},
        {{3, 5, -1, 2, 2, 9, 1, -1, -1, -1}, {3, 3}},
        {{1, 2, -1, 3, 4, -1, -1, -1, -1, -1}, {0, 2}},
        {{4, wild, 1, -1, -1, -1, -1, -1, -1, -1}, {1, 2}},
        {{5, 6, 7, 1, 2, 3, 4, 2, 8, 9}, {3, 4}},
        {{6, 6, 7, 7, 8, 8, 9, 9, 10, 10}, {0, 10}},
        {{10, 9, 8, 7, 6, 5, 4, 3, 2, 1}, {0, 1}},
    };
    for (const auto& [row, run] : cases)
        EXPECT_EQ(findStream(row), run) << testing::PrintToString(row);
}

TEST(StreamRules, BonusSlotLiftsOnlyItsOwnStreamOneStep) {
    EXPECT_EQ(streamPoints({0, 1}, std::nullopt), 1);
    EXPECT_EQ(streamPoints({0, 10}, std::nullopt), 300);
    EXPECT_EQ(streamPoints({0, 10}, 9), 400);
    // The stream covers slots 3 to 6. A bonus on either end lifts it from 30 to 50, and one just
    // outside does nothing.
    for (const auto& [bonusSlot, points] : {std::pair{2, 30}, {3, 50}, {6, 50}, {7, 30}})
        EXPECT_EQ(streamPoints({3, 4}, bonusSlot), points) << bonusSlot;
}

TEST(StreamRules, GoldRisesByTheHundredUpTo25) {
    // It starts at 5 and gains 5 for every full hundred: 399 gives 5 + 3 * 5 = 20.
    for (const auto& [points, gold] :
         {std::pair{30, 5}, {99, 5}, {100, 10}, {399, 20}, {400, 25}, {1000, 25}})
        EXPECT_EQ(goldFor(points), gold) << points;
}

TEST(StreamComputer, GoesHomeOrToTheSideThatKeepsTheOrder) {
    const struct {
        int value;
        std::map<int, int> filled;
        int slot;
    } cases[] = {
        {1, {{0, 5}}, 1},
        {15, {{9, 5}}, 8},
        // 2 to 5
        {3, {{3, 9}}, 2},
        {2, {{1, 7}}, 0},
        {2, {{0, 1}, {1, 7}}, 2},
        {5, {{4, 7}, {3, 6}}, 2},
        {5, {{4, 7}, {3, 6}, {2, 6}}, 0},
        {5, {{4, 5}}, 5},
        {5, {{4, 3}, {5, 6}}, 6},
        {5, {{4, 3}, {5, 6}, {6, 6}}, 0},
        // 6 to 10
        {6, {}, 2},
        {10, {}, 6},
        {8, {{4, 6}}, 5},
        {8, {{4, 6}, {5, 9}}, 6},
        {8, {{4, 6}, {5, 9}, {6, 9}}, 9},
        {8, {{4, 8}}, 3},
        {8, {{4, 9}, {3, 7}}, 2},
        {8, {{4, 9}, {3, 7}, {2, 7}}, 0},
        {8, {{4, wild}}, 5},
        // 11 to 14
        {11, {{6, 12}}, 5},
        {14, {{8, 3}}, 9},
        {14, {{8, 3}, {9, 15}}, 7},
        {11, {{5, 9}, {6, 10}}, 7},
        {12, {{6, 12}}, 5},
        {12, {{6, 13}, {5, 9}}, 4},
        {12, {{6, 13}, {5, 9}, {4, 8}}, 9},
    };
    // Fails the test when called, so these cases also prove that the slot follows from the row
    // alone.
    const auto noDraw = [](int) {
        ADD_FAILURE() << "nothing here is left to chance";
        return 0;
    };
    // An 8 that finds a 6 in slot 4 goes up to 5, and to 6 when 5 is taken. With that gone too it
    // jumps to the far end, slot 9, past the free ones between.
    for (const auto& c : cases) {
        EXPECT_EQ(computerSlot(rowWith(c.filled), c.value, noDraw), c.slot)
            << c.value << " into " << testing::PrintToString(c.filled);
    }
}

TEST(StreamComputer, DrawsForWildBoxesAndBetweenTwoFreeHomes) {
    // For a wild box the draw picks among the free slots in order. With 0 and 5 filled, eight are
    // free: 1 2 3 4 6 7 8 9, so draw 0 gives slot 1 and draw 4 gives slot 6.
    const struct {
        int value, choices, draw, slot;
    } cases[] = {{3, 3, 0, 3}, {3, 3, 1, 2}, {14, 3, 0, 9}, {14, 3, 2, 8}, {wild, 8, 0, 1}, {wild, 8, 4, 6}};
    for (const auto& c : cases) {
        const auto draw = [&](int choices) {
            EXPECT_EQ(choices, c.choices);
            return c.draw;
        };
        EXPECT_EQ(computerSlot(rowWith({{0, 1}, {5, 8}}), c.value, draw), c.slot) << c.value;
    }
}

} // namespace

} // namespace flockbash::stream
