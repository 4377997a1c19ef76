/*
 * Plays runs to their end and checks what that end does: the last combo attack, the speed-up, the
 * gold and best distance stored, and the report to the host. The first tests steer a run to one
 * exact situation, partly by rigging its state, and check the numbers. The last plays seeded
 * random runs, two to a game, and checks that each finishes and that the scene then looks as it
 * did before the first. Events pile up in the game until forgotten, so tests clear them before the
 * stretch they count.
 */
#include "RunGame.h"

#include "platform/actions/Scheduler.h"

#include <set>

namespace flockbash {

namespace {

// Walks the whole tree below the node, so that one paused child fails the test under its own name.
void expectNothingPaused(const Node& node) {
    EXPECT_TRUE(node.isActive()) << node.name();
    for (const Ref<Node>& child : node.children())
        expectNothingPaused(*child);
}

/// What the bars read and how the backdrop is lit, and how many children the scene has.
std::vector<float> looksOf(const RunGame& game) {
    std::vector<float> looks;
    for (const Node* node : game.visibleNodes()) {
        const NodeContent content = node->content();
        if (content.percent)
            looks.push_back(*content.percent);
        if (content.image == "img_back.jpg")
            looks.insert(looks.end(), {static_cast<float>(node->tint().r), node->screenBox().left()});
    }
    // Catches a node left behind in the scene even if it cannot be seen.
    looks.push_back(static_cast<float>(game.scene.children().size()));
    return looks;
}

/// Plays one run in fits and starts, with a flurry as the time runs out. Returns its last attacks.
std::size_t playErratically(RunGame& game, std::mt19937& luck) {
    // Gives 0 to `count` - 1, so `count` must not be 0. Every choice draws from the same
    // generator: adding, dropping or reordering a draw changes the run that a seed stands for.
    const auto chance = [&luck](unsigned count) { return static_cast<int>(luck() % count); };
    const RunState& state = game.state;
    const bool tapsHeads = chance(2) == 0;
    // From 0 to 29 seconds into the run the player stops tapping altogether, until the flurry.
    const double lazyFrom = game.time() + chance(30);
    // Between 0 and 149 / 60, about 2.5 seconds before time is up; 0 means no flurry.
    const float flurryAt = static_cast<float>(chance(150)) / 60;

    std::set<int> lastAttacks;
    double lastWaveEnd = game.time();
    // Also gathers what happens along the way, so it has to be called on every step; that is why
    // it is handed to the players as their condition. A banner that stays for many steps counts
    // once, by its id.
    const auto isOver = [&] {
        if (const Node* banner = game.scene.childByName("lastCombo"))
            lastAttacks.insert(banner->id());
        if (state.isBottomAttack)
            lastWaveEnd = game.time();
        return game.scene.childByTag(100) != nullptr;
    };
    // The deadline is in game time and turns a run that never ends into a failure below instead of
    // an endless loop.
    for (const double deadline = game.time() + 300; !isOver() && game.time() < deadline;) {
        const bool isFlurry = state.timeLeft < flurryAt;
        if (state.isIdle || (game.time() > lazyFrom && !isFlurry)) {
            game.step();
            continue;
        }
        // The members of a braced list are evaluated from left to right, which keeps the draws in
        // order. A tap on heads is drawn for here just when the run does not allow them anyway.
        const RunPlayer::Style style{chance(isFlurry ? 4 : 20), 25 * chance(4), tapsHeads || chance(8) == 0};
        RunPlayer(game, style, luck()).playUntil(isOver, 0.3);
        // After 8 seconds without a wave's end, bad play may be the cause, so the expert gets 4
        // seconds to bring one about. If even that fails, the field no longer accepts play.
        if (!isFlurry && game.time() > lastWaveEnd + 8) {
            EXPECT_TRUE(
                game.expert.playUntil([&] { return isOver() || state.isBottomAttack || state.isIdle; }, 4))
                << "the field is locked";
        }
    }
    EXPECT_TRUE(isOver()) << "the run hangs";
    return lastAttacks.size();
}

} // namespace

TEST(RunFinish, AHeroWhoEndsStandingIsReportedOnlyForANewBest) {
    RunGame game({}, {.stored = {{"gold", 5}}});
    // Each run earns 10 gold: 5, 15, 25. Both reach 14, so the second is no new best and the count
    // of reports stays at 1.
    for (const char* gold : {"15", "25"}) {
        game.start();
        game.wait(18.5);
        EXPECT_TRUE(game.shows("1MPH"));
        game.wait(2.6);
        EXPECT_TRUE(game.shows("0MPH"));
        EXPECT_EQ(game.reports(), 1);
        ASSERT_TRUE(game.waitForPanel(3));
        EXPECT_EQ(Game::stored("bestDist"), "14");
        EXPECT_EQ(Game::stored("gold"), gold);
        EXPECT_TRUE(game.shows("14M"));
    }
}

TEST(RunFinish, HeadSheepAreSpentThenTheComboAndTheDistanceIsAlwaysReported) {
    // The stored best is out of reach, so the report expected below cannot come from a new record.
    RunGame game({run::Leader, run::ExtraTime}, {.stored = {{"bestDist", 9999}}});
    game.start();
    game.wait(1);
    // Leaves the head sheep untouched until two have gathered for the end of the run.
    RunPlayer(game, {.tapsHeads = false})
        .playUntil([&] { return game.showing("img_game_head.png").size() == 2; }, 30);
    ASSERT_TRUE(game.waitUntil([&] { return game.state.isIdle; }, 100));
    game.forgetEvents();

    ASSERT_TRUE(game.waitUntil([&] { return game.shows("LAST COMBO ATTACK!"); }, 20));
    EXPECT_GE(game.heard("snd_bash1.mp3"), 2);
    EXPECT_FALSE(game.shows("img_game_head.png"));
    float speedBefore = 0;
    std::optional<int> markedFireTag;
    while (!game.state.isFinish && game.time() < 200) {
        // Taken before each step, so that after the loop it holds the speed from just before the
        // step that finished the run.
        speedBefore = game.state.speed;
        for (const Node* fire : game.showing("fire.png")) {
            if (fire->opacity() == 254)
                markedFireTag = fire->tag();
        }
        game.step();
    }
    // A combo of 20, for example, adds 20 / 10 + 3 = 5. The fire marked by its opacity carries the
    // same number as its tag.
    EXPECT_NEAR(game.state.speed - speedBefore, game.state.comboCount / 10 + 3, 0.1);
    EXPECT_EQ(markedFireTag, game.state.comboCount / 10 + 3);

    ASSERT_TRUE(game.waitForPanel(30));
    const Event report{{"host", "sendBestRank"},
                       {{"score", std::to_string(static_cast<int>(game.state.distance))}}};
    EXPECT_EQ(std::ranges::count(game.events, report), 1);
    EXPECT_EQ(Game::stored("bestDist"), "9999");
}

TEST(RunFinish, DoubleSpeedSurvivesAPauseButNotLeaving) {
    RunGame game({run::Leader});
    game.start();
    ASSERT_TRUE(game.waitUntil([&] { return game.state.isFinish; }, 60));
    game.back();
    // Five seconds that must not count: the run would otherwise go on under the pause and report.
    game.wait(5);
    game.tapOn("img_game_return.png");
    EXPECT_EQ(scheduler().timeScale(), 2);
    EXPECT_EQ(game.reports(), 0);

    game.back();
    game.tapOn("img_game_close.png");
    ASSERT_TRUE(game.waitForScene("MainScene"));
    // The scheduler is shared by all scenes, so a leftover 2 would speed up the main scene as
    // well.
    EXPECT_EQ(scheduler().timeScale(), 1);
    EXPECT_EQ(game.reports(), 0);
}

TEST(RunFinish, TimeUpAroundAFailedWaveStillSpendsTheHeadSheepAndItsCombo) {
    for (const float timeLeft : {0.001f, 0.3f, 0.8f}) {
        RunGame game({run::Leader});
        game.start();
        game.wait(4);
        const std::vector<Sheep*> flock = game.expert.flock();
        for (Sheep* sheep : flock)
            sheep->number = sheep == flock.back() ? 5 : 1;
        // Touches the one sheep numbered 5 while the others, all numbered 1, still stand, which
        // spoils the wave.
        game.expert.touch(*flock.back());
        // Set after the touch, so that time runs out at once, shortly after or well after the
        // failure.
        game.rigged().timeLeft = timeLeft;

        ASSERT_TRUE(game.waitUntil([&] { return game.shows("LAST COMBO ATTACK!"); }, 10));
        EXPECT_EQ(scheduler().timeScale(), 1);
        EXPECT_FALSE(game.state.isFinish);
        ASSERT_TRUE(game.waitForPanel(30));
        EXPECT_EQ(game.state.comboCount, 5);
        EXPECT_EQ(game.heard("snd_attack.mp3"), 2) << "one perfect wave and one last attack";
        EXPECT_EQ(game.reports(), 1);
    }
}

TEST(RunFinish, TheLastAttackWaitsForAnAutoCollect) {
    RunGame game({run::Leader});
    game.start();
    game.wait(1);
    RunPlayer(game, {.tapsHeads = false}).playUntil([&] { return game.state.isBottomAttack; }, 1);
    // The wave's end runs out, and the head sheep is spent, just before the second after time-up is over.
    game.rigged().timeLeft = 0.6f;
    ASSERT_TRUE(game.waitUntil([&] { return game.shows("LAST COMBO ATTACK!"); }, 10));
    // Two perfect waves, with 5 from each.
    EXPECT_EQ(game.state.comboCount, 10);
    ASSERT_TRUE(game.waitForPanel(30));
    EXPECT_EQ(game.heard("snd_attack.mp3"), 3) << "two perfect waves and one last attack";
}

/// The seed's low bits choose the items.
class RunErratically : public testing::TestWithParam<unsigned> {};

TEST_P(RunErratically, EveryRunFinishesOnceAndLeavesNothingBehind) {
    const unsigned seed = GetParam();
    std::vector<int> items;
    for (int item = 0; item < Util::itemCount; ++item) {
        // One bit for each item: seed 5 is binary 101 and picks items 0 and 2.
        if (seed >> item & 1)
            items.push_back(item);
    }
    RunGame game(items, {.seed = seed});
    std::mt19937 luck(seed);
    const std::vector<float> atFirst = looksOf(game);

    // The second round runs in the same game, so it starts from whatever the first one left.
    for (int round = 0; round < 2; ++round) {
        const int gold = util().gold;
        game.forgetEvents();
        game.start();
        const std::size_t lastAttacks = playErratically(game, luck);
        // A last attack needs a combo to spend, and then comes exactly once.
        EXPECT_EQ(lastAttacks, game.state.comboCount > 0 ? 1U : 0U);
        EXPECT_LE(game.reports(), 1);

        // Everything belonging to the run must have been sent by now: the 4 seconds that follow
        // have to stay silent.
        game.forgetEvents();
        game.wait(4);
        EXPECT_TRUE(game.events.empty());
        EXPECT_EQ(Game::stored("gold"), std::to_string(gold + game.state.runGold));
        EXPECT_EQ(scheduler().timeScale(), 1);
        EXPECT_EQ(looksOf(game), atFirst);
        expectNothingPaused(game.scene);
    }
}

// Seeds 0 to 7 go through every combination of the lowest three bits.
INSTANTIATE_TEST_SUITE_P(RunFinish, RunErratically, testing::Range(0U, 8U));

} // namespace flockbash
