/*
 * Checks the panel shown before a run: its help, the choice of hero, the best distance and the
 * item shop. Each test starts a game from chosen stored values, taps what a player would, and
 * compares what is shown, heard and stored. Stored values are read back as text, with "null" for
 * one that was never written.
 */
#include "RunGame.h"

namespace flockbash {

namespace {

constexpr Vec2 shopButton{60, 600};

} // namespace

TEST(RunPanel, HelpOpensByItselfUntilClosedAndNeverOverARun) {
    RunGame game({}, {.stored = {{"isRunTutorial", false}}});
    game.tapOn("READY");
    // Time for the help to disappear after the tap, which went to it and not to the button
    // beneath.
    game.wait(1.5);
    EXPECT_FALSE(game.shows("img_tuto_run.png"));
    EXPECT_EQ(Game::stored("isRunTutorial"), "true");
    ASSERT_TRUE(game.shows("READY")) << "the tap that closes the help must not press what is under it";

    game.tapOn("READY");
    // By now the run has begun, so this tap must open nothing: the single event counted is from
    // the help that opened by itself.
    game.tapOn("img_btn_info.png");
    EXPECT_EQ(game.count({"analytics", "GameScene", "Run", "Tutorial"}), 1);
}

TEST(RunPanel, ThePickIsFixedAndStoredByReady) {
    RunGame game;
    // Already the chosen hero, so picking it again makes no sound.
    game.tapOn("sheep0s.png");
    EXPECT_EQ(game.heard("snd_select.mp3"), 0);
    game.tapOn("sheep1s.png");
    EXPECT_EQ(game.heard("snd_select.mp3"), 1);

    game.tapOn("READY");
    // Comes after READY and must change nothing, neither the hero shown nor the one stored.
    game.tapOn("sheep0s.png");
    EXPECT_TRUE(game.shows("NINJA"));
    EXPECT_TRUE(game.shows("sheep1.json"));
    EXPECT_FALSE(game.shows("sheep0.json"));
    EXPECT_FALSE(game.shows("img_rank.png"));
    EXPECT_FALSE(game.shows("img_face_store.png"));
    EXPECT_EQ(Game::stored("runHero"), "1");
}

TEST(RunPanel, TheStoredPickIsInViewOrGivesWayToTheFirstHero) {
    for (const auto& [stored, name] :
         {std::pair{11, "PAINTER"}, {9, "BRAIN"}, {2, "SHIELD"}, {-7, "SHIELD"}}) {
        SimulationOptions options{.stored = {{"runHero", stored}}};
        // Marks the kinds from 3 up as owned. Kind 2 is left out, and as a stored pick it ends at
        // the same hero as the impossible -7.
        for (int kind = 3; kind < heroCount; ++kind)
            options.stored[formatted("haveSheep%d", kind)] = true;
        RunGame game({}, options);
        EXPECT_TRUE(game.shows(name));
        // The marker's height tells whether the list was scrolled to the pick.
        const float y = game.showing("img_game_sel2.png").front()->screenBox().middle().y;
        EXPECT_TRUE(y > 180 && y < 330) << name << " at " << y;
    }
}

TEST(RunPanel, RankShowsTheBestDistanceAndAsksTheHost) {
    RunGame game({}, {.stored = {{"bestDist", 1234}}});
    game.tapOn("1,234M");
    EXPECT_EQ(game.count({"host", "sendRank"}), 1);
}

TEST(RunShop, APurchaseStoresTheItemAndItsPriceTogether) {
    // 249 - 100 leaves 149, one short of the second item's price of 150.
    RunGame game({}, {.stored = {{"gold", 249}}});
    game.tap(shopButton);
    game.tapOn("100");
    EXPECT_EQ(Game::stored("haveItem0"), "true");
    EXPECT_EQ(Game::stored("gold"), "149");
    EXPECT_TRUE(game.shows("149"));

    game.tapOn("150");
    EXPECT_EQ(game.heard("snd_btn_no.mp3"), 1);
    EXPECT_EQ(Game::stored("haveItem1"), "null");

    game.back();
    game.step();
    EXPECT_FALSE(game.shows("ITEMS"));
    EXPECT_TRUE(game.shows("img_item0.png"));
    EXPECT_FALSE(game.shows("img_item1.png"));
    game.tap(shopButton);
    EXPECT_EQ(game.showing("SOLD\nOUT").size(), 1U);
    EXPECT_FALSE(game.shows("100"));
}

TEST(RunShop, ItemsOutlastLeavingButNotARun) {
    RunGame game({run::Leader});
    game.back();
    ASSERT_TRUE(game.waitForScene("MainScene"));
    EXPECT_EQ(game.heard("snd_cancel.mp3"), 0);

    // A reference, so that it follows the scene's state into the second run below.
    const RunState& state = game.open<GameRunScene>(PlayMode::Run).state();
    game.expert.start();
    EXPECT_TRUE(state.useItem[run::Leader]);
    // The store gives the item up as the run starts, while the run itself still has it.
    EXPECT_EQ(Game::stored("haveItem1"), "false");
    ASSERT_TRUE(game.waitForPanel(60));
    EXPECT_FALSE(game.shows("img_item1.png"));
    game.expert.start();
    EXPECT_FALSE(state.useItem[run::Leader]);
}

} // namespace flockbash
