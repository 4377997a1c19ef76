/*
 * Drives the menus that come before a versus match with simulated taps and drags, then reads the
 * outcome from the screen, the scene's sides, the stored settings and the recorded events. The
 * help test runs on a plain Game; the others build a VersusGame, whose settings mark the three
 * helps as read so that none covers the menus. Getting ready is not yet the start: the tests wait
 * about a second after both sides are ready before they look at the match.
 */
#include "VersusGame.h"

namespace flockbash {

namespace {

using enum Half;

TEST(VersusMenus, EachModesHelpOpensByItselfUntilItHasBeenClosed) {
    // VersusGame would not do here, as its stored settings count every help as read. One Game
    // serves the three modes, so closing one mode's help must not silence the next one's.
    Game game;
    for (const auto& [mode, picture, key] :
         {std::tuple{PlayMode::Extra, "img_tuto_extra.png", "isExtraTutorial"},
          {PlayMode::Classic, "img_tuto_classic.png", "isClassicTutorial"},
          {PlayMode::Hero, "img_tuto_hero.png", "isHeroTutorial"}}) {
        game.open<GameMultiScene>(mode);
        // Equal lists mean that no copy of the picture lies outside the bottom half.
        EXPECT_EQ(game.showing(picture), showingIn(game, Bottom, picture));
        game.tapOn(picture);
        EXPECT_EQ(Game::stored(key), "true");

        // The key is stored by now, so the help stays shut until the info button asks for it, and
        // then opens on the half that asked.
        game.open<GameMultiScene>(mode);
        EXPECT_FALSE(game.shows(picture));
        tapIn(game, Top, "img_btn_info.png");
        EXPECT_EQ(showingIn(game, Top, picture).size(), 1u);
    }
}

TEST(VersusMenus, DifficultySetsASidesHpUntilItIsReady) {
    for (const PlayMode mode : {PlayMode::Classic, PlayMode::Hero}) {
        VersusGame game(mode);
        // The later of two choices has to win. Level 1 gives 300 HP, a full first bar of 200 and
        // half of the second; level 2 gives 200, which leaves the second bar empty.
        game.bottom.chooseLevel(2);
        game.bottom.chooseLevel(1);
        game.top.chooseLevel(2);
        game.wait(0.5);
        EXPECT_EQ(game.scene.bottom.meter->hpBars[1]->percentage(), 50);
        EXPECT_EQ(game.scene.top.meter->hpBars[0]->percentage(), 100);
        EXPECT_EQ(game.scene.top.meter->hpBars[1]->percentage(), 0);

        game.bottom.getReady();
        // This choice comes after READY and must be ignored, so 300 is still expected below.
        game.bottom.chooseLevel(0);
        game.top.getReady();
        game.wait(1.1);
        EXPECT_EQ(game.scene.bottom.mental, 300);
        EXPECT_EQ(game.scene.top.mental, 200);
        EXPECT_EQ(game.scene.bottom.meter->frame()->name, "img_hpback_yellow.png");
    }
}

TEST(VersusMenus, ToggleWithdrawsReadinessAndTheTopPlayersHeroes) {
    for (const PlayMode mode : {PlayMode::Extra, PlayMode::Hero}) {
        VersusGame game(mode, 4);
        game.top.getReady();
        // In HERO, getReady has picked heroes as well, and handing the half to the computer has to
        // drop both the picks and the readiness.
        game.top.switchComputer();
        EXPECT_FALSE(game.shows("WAITING..."));
        EXPECT_EQ(game.scene.top.heroPick.count(), 0);
        game.top.chooseLevel(2);
        game.top.getReady();
        EXPECT_EQ(game.scene.top.maxMental, 400) << "the computer's half is locked";
        EXPECT_EQ(game.scene.top.heroPick.count(), 0);

        game.top.switchComputer();
        // Taps READY alone, without the picks that getReady would make.
        tapIn(game, Top, "READY");
        EXPECT_EQ(game.shows("WAITING..."), mode != PlayMode::Hero) << "HERO needs two picks first";
        // Two switches end with a person again, but the READY given above must not survive them.
        // Otherwise the bottom player's READY would start the match.
        game.top.switchComputer();
        game.top.switchComputer();
        game.bottom.getReady();
        game.wait(2);
        ASSERT_EQ(game.menuCount(), 2) << "the top player has to say READY again";

        // The computer needs no READY, so the match would start here if the bottom player's own
        // were still standing. The level chosen next counts for the same reason, hence the 300 HP
        // at the end.
        game.top.switchComputer();
        game.bottom.chooseLevel(1);
        game.wait(2);
        ASSERT_EQ(game.menuCount(), 2) << "and now the bottom player has";
        tapIn(game, Bottom, "READY");
        game.wait(1.1);
        EXPECT_TRUE(game.shows("MASTER"));
        EXPECT_EQ(game.scene.bottom.mental, 300);
    }
}

TEST(VersusMenus, EitherListScrollsToItsLastRowWithoutPickingOnTheWay) {
    VersusGame game(PlayMode::Hero, heroCount);
    for (const Half half : bothHalves) {
        const HeroPicks& picks = game.scene.side(half).heroPick;
        // The drag begins and ends over the list, so a pick made on press or on release would show
        // in the count. The wait lets the list come to rest before the tap.
        game.drag(onScreen(half, {97, 200}), onScreen(half, {97, 340}));
        game.wait(2);
        EXPECT_EQ(picks.count(), 0);
        game.tap(onScreen(half, {202, 196}));
        EXPECT_TRUE(picks.contains(SheepKind::Painter));
    }
}

TEST(VersusMenus, FingersHeldWhileBothGetReadyCannotUpsetTheStart) {
    for (const PlayMode mode : {PlayMode::Classic, PlayMode::Hero}) {
        VersusGame game(mode);
        game.top.getReady();
        const Vec2 toggle = game.showing("img_mental_head.png").at(0)->screenBox().middle();
        // Pressed while the toggle still works and lifted once both are ready, when a switch would
        // take the readiness back.
        game.touch(TouchPhase::Began, 3, toggle);
        game.bottom.getReady();
        game.touch(TouchPhase::Ended, 3, toggle);

        // A picked hero in HERO, where the finger stays until its menu has gone.
        const Vec2 firstTile{97, 311};
        game.tap(firstTile);
        game.touch(TouchPhase::Began, 4, onScreen(Top, firstTile));
        // Neither a second tap on the bottom button nor the info button may hold up a start that
        // is already under way.
        tapIn(game, Bottom, "WAITING...");
        tapIn(game, Bottom, "img_btn_info.png");
        game.wait(1.1);
        game.touch(TouchPhase::Ended, 4, onScreen(Top, firstTile));

        // Long enough for any sheep that the conveyors had booked.
        game.wait(4);
        // Exactly one match has been reported, and as one between two people, so the lifted toggle
        // did not bring in the computer.
        EXPECT_EQ(
            game.count({"analytics", "GameScene", mode == PlayMode::Hero ? "Hero" : "Classic", "PlayUser"}),
            1);
        EXPECT_TRUE(game.shows("TOP"));
        EXPECT_FALSE(game.shows("sheep_back.png"));
    }
}

TEST(VersusMenus, BackLeavesAtOnceEvenWhenBothAreReady) {
    VersusGame game(PlayMode::Classic);
    game.top.getReady();
    game.bottom.getReady();
    // Comes before any time has passed since the second READY, so the pending start must be
    // dropped: no match may be reported.
    game.back();
    EXPECT_TRUE(game.waitForScene("MainScene"));
    EXPECT_EQ(game.count({"analytics", "GameScene"}), 0);
}

} // namespace

} // namespace flockbash
