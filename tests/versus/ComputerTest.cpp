/*
 * Checks the computer opponent at two levels. The table hands versus::decide a situation and a
 * scripted list of random draws, and compares the sheep it taps and whether it fires, so no chance
 * is left in the result. The other tests let the computer play the top half of a real game for
 * some seconds and judge it by its statistics and the sounds heard.
 */
#include "VersusGame.h"

#include "versus/Computer.h"

#include <numeric>

namespace flockbash {

namespace {

using enum SheepColor;
using versus::Decision, versus::PileSheep;

/// `count` sheep of a colour, all numbered 1, tagged from 0 up.
std::vector<PileSheep> flockOf(SheepColor color, int count) {
    // The tags equal the positions in the list, and a decision names its taps by tag.
    std::vector<PileSheep> flock;
    for (int tag = 0; tag < count; ++tag)
        flock.push_back({tag, color, 1});
    return flock;
}

TEST(VersusComputer, Decides) {
    const std::vector<PileSheep> blues{{0, Blue, wildNumber}, {1, Blue, 4}, {2, Blue, 1}, {3, Blue, 3}};
    // By rising number, purple gives tags 2, 0, 6 and green 3, 1, which are the taps expected when
    // two runs are started. Yellow's 4, 7 is as long as green's but is left out, and the bomb
    // joins no run.
    const std::vector<PileSheep> mixed{{0, Purple, 2}, {1, Green, 5}, {2, Purple, 1}, {3, Green, 2},
                                       {4, Yellow, 1}, {5, Bomb, 5},  {6, Purple, 3}, {7, Yellow, 2}};
    // A wild red slot gets the grey sheep, tag 1, and then the red one; where bubbles are allowed,
    // red comes first and then the bubble. The bomb is in neither answer.
    const std::vector<PileSheep> oddities{{0, Red, 2}, {1, Damage, 0}, {2, Bubble, 7}, {3, Bomb, 5}};
    Plan firstFifteen(15);
    std::iota(firstFifteen.begin(), firstFifteen.end(), 0);

    // A draw of {30, 12} means that decide must ask for a number out of 30 and is given 12. In a
    // slot the number comes before the count, so {Blue, 1, 15} holds 15 sheep. {Blue, 3, 4} takes
    // the blue 3, the 4 and the wild one, tags 3, 1, 0, and leaves the 1.
    const struct {
        const char* name;
        versus::Situation situation;
        /// Each draw that it should make, and what comes of it.
        std::deque<std::pair<int, int>> draws;
        Decision expected;
    } cases[] = {
        {"adds to a run before firing", {blues, {{Blue, 3, 4}, {}}, true}, {}, {.taps = {3, 1, 0}}},
        {"fires a full slot", {flockOf(Blue, 8), {{Blue, 1, 15}, {}}, true}, {{30, 0}}, {.fires = true}},
        {"waits while its pile is small", {mixed, {{}, {}}}, {{30, 1}}, {}},
        {"starts the two largest runs", {mixed, {{}, {}}}, {{30, 0}}, {.taps = {2, 0, 6, 3, 1}}},
        {"plans no more than a slot holds", {flockOf(Red, 20), {{}, {}}}, {{30, 12}}, {.taps = firstFifteen}},
        {"is startled by two fires",
         {.slots = {{Red, 5, 1}, {}}, .canFire = true, .enemyFires = 2},
         {{10, 0}},
         {.fires = true}},
        {"but mostly is not",
         {.slots = {{Red, 5, 1}, {}}, .canFire = true, .enemyFires = 2},
         {{10, 1}, {30, 0}},
         {}},
        {"fires at once under BRAIN",
         {.slots = {{Red, 5, 1}, {}}, .canFire = true, .isBrain = true},
         {},
         {.fires = true}},
        {"leaves new runs to BRAIN", {.pile = mixed, .slots = {{}, {}}, .isBrain = true}, {}, {}},
        {"clears grey sheep after a wild red", {oddities, {{Red, 0, 1}, {}}}, {}, {.taps = {1, 0}}},
        {"takes bubbles once it may",
         {.pile = oddities, .slots = {{Red, 1, 1}, {}}, .takesBubbles = true},
         {},
         {.taps = {0, 2}}},
        {"does not plan for a slot that another of its colour shuts",
         {flockOf(Red, 20), {{Red, 5, 2}, {Red, 1, 2}}, true},
         {{30, 0}},
         {.fires = true}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // The cases are const, so the draws are used up from a copy.
        auto draws = test.draws;
        const Decision decision = versus::decide(test.situation, [&](int count) {
            // A draw too many makes `at` throw, and one too few leaves the list filled for the
            // last check. The pair is copied out before pop_front destroys it.
            const auto [expectedCount, result] = draws.at(0);
            draws.pop_front();
            EXPECT_EQ(count, expectedCount);
            return result;
        });
        EXPECT_EQ(decision.taps, test.expected.taps);
        EXPECT_EQ(decision.fires, test.expected.fires);
        EXPECT_TRUE(draws.empty());
    }
}

TEST(VersusComputer, KeepsFingersOffItsHalfAndUsesItsHeroesAfterAWhile) {
    VersusGame game(PlayMode::Hero);
    game.startEmpty(Rival::Computer);
    Side& top = game.scene.top;
    EXPECT_NE(top.heroPick.kinds[0], top.heroPick.kinds[1]);
    const Sheep& sheep = game.drop(Half::Top, Green, 1, 300);
    top.slot(0).setContent({Red, 5, 1});
    game.step();
    game.tap(sheep);
    game.tap(top.slot(0));
    game.tap(*visibleIn<HeroButton>(game, Half::Top).at(0));
    EXPECT_EQ(top.pile->size(), 1);
    // The sum is 0 only if neither a shot nor a hero came of the three taps.
    EXPECT_EQ(top.stats.attacks + top.stats.heroesUsed, 0);

    // New sheep may now arrive, giving the computer something to play with.
    top.spawnEnabled = true;
    game.wait(5.5);
    EXPECT_EQ(top.stats.heroesUsed, 0);
    // The limit counts from the 5.5 seconds already waited, in which no hero may be used.
    EXPECT_TRUE(game.waitUntil([&] { return top.stats.heroesUsed == 1 && top.stats.attacks > 0; }, 24));
    EXPECT_EQ(game.heard("snd_btn_no.mp3"), 0);
}

TEST(VersusComputer, IsSlowedByABalloon) {
    const auto sheepFiled = [](bool isBalloon) {
        VersusGame game(PlayMode::Extra);
        game.startEmpty(Rival::Computer);
        game.scene.top.isBalloon = isBalloon;
        game.scene.top.slot(0).setContent({Red, 1, 1});
        // Together with the sheep already in the slot these make 15, all red and numbered 1, so
        // each of them could be filed there.
        for (int sheep = 0; sheep < 14; ++sheep)
            game.scene.top.pile->add({Red, 1});
        game.wait(5);
        // The clicks stand for the sheep filed in 5 seconds.
        return game.heard("snd_click.mp3");
    };
    // With a balloon it must manage less than half as many: against 12 without one, 5 would pass
    // and 6 would not.
    EXPECT_LT(2 * sheepFiled(true), sheepFiled(false));
}

} // namespace

} // namespace flockbash
