/*
 * Works the menus that stand before a match: the help, the levels, the switch for the computer
 * player and the two READY buttons. Taps and searches are limited to one half where both show the
 * same thing. A match counts as begun once the DIFFICULTY menus are gone, which takes about a
 * second after the last READY.
 */
#include "StreamGame.h"

namespace flockbash {

namespace {

using enum Half;

TEST(StreamMenus, HelpOpensByItselfUntilItHasBeenClosed) {
    // A plain Game, because StreamGame stores the help as already read.
    Game game;
    game.open<GameStreamScene>(PlayMode::Stream);
    EXPECT_EQ(showingIn(game, Bottom, "img_tuto_stream.png").size(), 1u);
    tapIn(game, Bottom, "READY");
    game.wait(0.4);
    EXPECT_FALSE(game.shows("WAITING...")) << "the tap only closes the help";
    EXPECT_EQ(Game::stored("isStreamTutorial"), "true");

    game.open<GameStreamScene>(PlayMode::Stream);
    EXPECT_FALSE(game.shows("img_tuto_stream.png"));
    tapIn(game, Top, "img_btn_info.png");
    EXPECT_EQ(showingIn(game, Top, "img_tuto_stream.png").size(), 1u);
    // Once when it opened by itself and once from the button.
    EXPECT_EQ(game.count({"analytics", "GameScene", "Stream", "Tutorial"}), 2);
}

TEST(StreamMenus, LevelSpeedsUpItsOwnSidesParcelsAtOnce) {
    StreamGame game;
    game.wait(1);
    // The parcel is destroyed during the wait. The weak reference then turns empty, where a plain
    // pointer would dangle.
    const Weak<Node> fast = showingIn(game, Bottom, "img_packs.png").at(0);
    const Weak<Node> slow = showingIn(game, Top, "img_packs.png").at(0);
    tapIn(game, Bottom, "3");
    game.wait(1.5);
    EXPECT_FALSE(fast);
    EXPECT_LT(slow->x(), 0);

    game.forgetEvents();
    tapIn(game, Top, "1");
    EXPECT_EQ(game.heard("snd_confirm.mp3"), 0);
    tapIn(game, Bottom, "3");
    EXPECT_EQ(game.heard("snd_confirm.mp3"), 1);
}

TEST(StreamMenus, ToggleWithdrawsReadiness) {
    StreamGame game;
    game.tapReady(Top);
    game.tapToggle();
    EXPECT_FALSE(game.shows("WAITING..."));
    // A second tap brings back the game for two, but the READY given before the first tap does not
    // return with it.
    game.tapToggle();
    game.tapReady(Bottom);
    game.wait(2);
    ASSERT_EQ(game.menuCount(), 2) << "the top player has to say READY again";

    // The third tap leaves the computer switched on and again cancels a READY, this time the
    // bottom one.
    game.tapToggle();
    game.tapReady(Top);
    game.wait(2);
    ASSERT_EQ(game.menuCount(), 2) << "and now the bottom player has";
    game.tapReady(Bottom);
    game.wait(1.1);
    EXPECT_EQ(game.menuCount(), 0);
    EXPECT_TRUE(game.shows("MASTER"));
    EXPECT_EQ(game.count({"analytics", "GameScene", "Stream", "PlayBot"}), 1);
}

TEST(StreamMenus, FingersHeldWhileBothGetReadyCannotUpsetTheStart) {
    StreamGame game;
    // Positions are read while the menus still show these nodes, since the touches are sent by
    // point later on.
    const Vec2 toggle = game.showing("img_mental_head.png").at(0)->screenBox().middle();
    const Vec2 topLevel = showingIn(game, Top, "3").at(0)->screenBox().middle();
    game.touch(TouchPhase::Began, 1, toggle);
    game.start();
    // This press began before both were ready and ends after, so it must not switch the computer
    // on.
    game.touch(TouchPhase::Ended, 1, toggle);
    game.touch(TouchPhase::Began, 2, topLevel);
    tapIn(game, Bottom, "WAITING...");
    tapIn(game, Bottom, "img_btn_info.png");
    game.wait(1.1);
    // Pressed while the menu was up and released once it has gone, so the level must stay as it
    // was.
    game.touch(TouchPhase::Ended, 2, topLevel);

    // Long enough for any parcel that the menus had booked.
    game.wait(8);
    EXPECT_EQ(game.count({"analytics", "GameScene", "Stream", "PlayUser"}), 1);
    EXPECT_TRUE(game.shows("TOP"));
    EXPECT_FALSE(game.shows("img_tuto_stream.png"));
    EXPECT_EQ(game.showing("img_packs.png").size(), 2u);
    EXPECT_EQ(game.heard("snd_click.mp3"), 0) << "both belts are still slow";
}

TEST(StreamMenus, BackLeavesAtOnceEvenWhenBothAreReady) {
    StreamGame game;
    game.start();
    game.back();
    EXPECT_TRUE(game.waitForScene("MainScene"));
    // The game is reported when play begins, and leaving during the countdown comes before that.
    EXPECT_EQ(game.count({"analytics", "GameScene", "Stream"}), 0);
}

} // namespace

} // namespace flockbash
