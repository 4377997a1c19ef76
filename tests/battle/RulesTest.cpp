/*
 * Checks the battle's rules as plain functions, mostly as tables of inputs and expected results
 * picked around the limits. No battle runs here; the question test alone creates a Game, and it
 * replays the random draws to know what to expect. Slot contents are written as colour, last
 * number and number of sheep.
 */
#include "battle/HeroPicker.h"
#include "battle/Planning.h"
#include "platform/Random.h"
#include "support/Game.h"

namespace flockbash {
namespace {

using enum SheepColor;

// The first slot of the sheep's colour that is not full settles the matter: a red 3 is refused
// after a 4 even if an empty slot or a red 1 follows. A full slot, at 15 sheep, is passed over,
// and an empty one serves only if no slot of the colour decides.
TEST(BattleRules, TheFirstSlotOfTheColourWithRoomDecides) {
    const struct {
        std::vector<SlotContent> slots;
        int number;
        std::optional<int> chosen;
    } redSheep[] = {
        {{{}, {}}, 3, 0},
        {{{}, {Red, 3, 1}}, 3, 1},
        {{{Red, 4, 1}, {}}, 3, std::nullopt},
        {{{Red, 4, 1}, {Red, 1, 1}}, 3, std::nullopt},
        {{{Red, 5, 1}, {}}, wildNumber, 0},
        {{{Red, 0, 2}, {}}, 1, 0},
        {{{Red, 1, 14}, {}}, 3, 0},
        {{{Red, 1, 15}, {}}, 3, 1},
        {{{White, 1, 1}, {Blue, 1, 1}}, 3, std::nullopt},
    };
    for (const auto& row : redSheep)
        EXPECT_EQ(chooseSlot(row.slots, Red, row.number), row.chosen) << "row " << &row - redSheep;
    // Without the limit the slot of 15 still has room, so it is chosen instead of the empty one.
    EXPECT_EQ(chooseSlot(std::vector<SlotContent>{{Red, 1, 15}, {}}, Red, 3, noLimit), 0);
}

TEST(BattleRules, PowerGrowsWithTheSquareOfTheSheep) {
    for (const auto& [sheep, power] : {std::pair{1, 5}, {5, 34}, {10, 100}, {14, 179}, {15, 202}, {16, 226}})
        EXPECT_EQ(slotPower(sheep), power);
    // A boost adds ten percent plus the second argument: 202 becomes 222, and 100 with 15 becomes
    // 125. Boosting slotPower(14), 179, would give 196, so slotValue and slotPower are not
    // interchangeable here.
    EXPECT_EQ(boosted(slotValue(14), 0), 194);
    EXPECT_EQ(boosted(slotPower(15), 0), 222);
    EXPECT_EQ(boosted(100, 15), 125);
}

TEST(BattleRules, ADefenceIsSpentOnTheOldestFiresFirst) {
    const struct {
        int power;
        // What is left of each fire the defence reached, oldest first. It is shorter than incoming
        // when the power runs out: 40 against 100 and 5 leaves 60 of the first and never gets to
        // the second.
        std::vector<int> incoming, met;
        int left;
    } rows[] = {{100, {30, 50}, {0, 0}, 20}, {40, {100, 5}, {60}, 0}, {30, {30, 50}, {0}, 0}, {7, {}, {}, 7}};
    for (const auto& row : rows) {
        const Defence defence = defend(row.power, row.incoming);
        EXPECT_EQ(defence.firesMet, row.met);
        EXPECT_EQ(defence.powerLeft, row.left);
    }
}

TEST(BattleRules, HitsAndTheirGreySheep) {
    // A hit is capped at 100. The shield takes a fifth off, rounding 0.8 down to 0, but a power
    // above 100 drops to 70, less than the 80 that exactly 100 causes.
    for (const auto& [power, bare, shielded] :
         {std::array{1, 1, 0}, {50, 50, 40}, {100, 100, 80}, {101, 100, 70}}) {
        EXPECT_EQ(hitDamage(power, false), bare);
        EXPECT_EQ(hitDamage(power, true), shielded);
    }
    // One grey sheep comes for every full 15 points, as long as the pile stays within 30: 100
    // gives six, but only two on top of 28, and none, not a negative count, on top of 33.
    for (const auto& [damage, pile, sheep] :
         {std::array{14, 0, 0}, {15, 0, 1}, {100, 20, 6}, {100, 28, 2}, {100, 30, 0}, {100, 33, 0}})
        EXPECT_EQ(damageSheepCount(damage, pile), sheep);
    for (const auto& [mental, level] : {std::pair{101, 0}, {100, 1}, {51, 1}, {50, 2}})
        EXPECT_EQ(dangerLevel(mental), level);
}

TEST(BattleRules, TheOrderedSequence) {
    const SheepSequence codes = orderedSequence();
    // A code is ten times the colour plus the number, with 9 for a wild sheep. Thirty-four rounds
    // of 25 codes come first, then ten rounds of five wild ones: position 33 is 25 + 8, the ninth
    // code of the second round, 14.
    for (const auto& [position, code] :
         {std::pair{0U, 1}, {33U, 14}, {35U, 21}, {849U, 45}, {850U, 9}, {899U, 49}})
        EXPECT_EQ(codes[position], code);
    EXPECT_EQ(std::ranges::count(codes, 23), 34);
    EXPECT_EQ(std::ranges::count(codes, 29), 10);
}

TEST(BattleRules, AQuestionDrawsItsPlaceThenItsNumbersThenItsSigns) {
    const Game game;
    seedRandom();
    // Braced initialisers are evaluated from left to right, so these draws happen in the written
    // order. Seeding again makes drawQuestion get the same values, provided it draws in this order
    // too.
    const auto [place, a, b, c, first, second] = std::array{randomBelow(3),  randomBelow(20), randomBelow(20),
                                                            randomBelow(20), randomBelow(2),  randomBelow(2)};
    seedRandom();
    const Question question = drawQuestion(10);
    const auto term = [](int minus, int value) { return (minus ? " - " : " + ") + std::to_string(value); };
    EXPECT_EQ(question.text, std::to_string(a) + term(first, b) + term(second, c) + " = ?");
    EXPECT_EQ(question.answer, a + (first ? -b : b) + (second ? -c : c));
    EXPECT_EQ(question.place, place);
}

TEST(BattleRules, PlansContinueSlotsOrTakeTheLargestGroups) {
    SheepGroups groups;
    // Tags count up in the order of adding, and the plans below list tags, not numbers.
    for (int tag = 0; const auto& [color, number] :
                      {std::pair{Blue, 9}, {Blue, 4}, {Blue, 1}, {Blue, 3}, {White, 2}, {Green, 5}})
        groups.add(color, tag++, number);

    // After blue 3 come 3, 4 and 9; the blue 1 is too low and the full green slot takes nothing.
    EXPECT_EQ(groups.continueSlots(std::vector<SlotContent>{{}, {Blue, 3, 4}, {Green, 0, 15}}),
              (Plan{3, 1, 0}));
    EXPECT_EQ(groups.largestGroups(2), (Plan{2, 3, 1, 0, 5}));
    // The second argument caps each group at two sheep, so blue gives only its 1 and 3.
    EXPECT_EQ(groups.largestGroups(4, 2), (Plan{2, 3, 5, 4}));
}

TEST(BattleRules, ANewPickFillsTheEmptyPlaceOrReplacesTheOlder) {
    const struct {
        int tapped, first, second;
    } taps[] = {{0, 0, -1}, {1, 0, 1},  {2, 2, 1},   {3, 2, 3}, {3, 2, -1},
                {4, 2, 4},  {2, -1, 4}, {4, -1, -1}, {5, 5, -1}};
    const auto pick = [](int kind) { return kind < 0 ? std::nullopt : std::optional(kindAt(kind)); };
    // The picks carry over from row to row, so the order of the rows matters; -1 stands for an
    // empty place.
    HeroPicks picks;
    for (const auto& tap : taps) {
        picks.toggle(kindAt(tap.tapped));
        EXPECT_EQ(picks.kinds, (std::array{pick(tap.first), pick(tap.second)})) << "tap " << &tap - taps;
    }
}

} // namespace
} // namespace flockbash
