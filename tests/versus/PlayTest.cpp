/*
 * Checks play itself: touches, powers, timed drops and pausing, all in simulated time. Where a
 * test needs known sheep it calls startEmpty, which stops the piles' timers and clears them, and
 * then drops its own; the bubble and pause tests leave the timers running. Some tests play two
 * matches on one VersusGame, so that a counter, charge or timer left over from the first shows up
 * in the second. Between matches both players have to confirm their results, which brings the
 * menus back.
 */
#include "VersusGame.h"

namespace flockbash {

namespace {

using enum Half;
using enum SheepColor;

/// Fingers that come down in one event.
void touchTogether(const std::vector<const Sheep*>& flock) {
    // A finger's id is its place in the flock, because size() is read before the push: 0, 1, 2 and
    // so on.
    std::vector<Touch> touches;
    for (const Sheep* sheep : flock)
        touches.push_back({static_cast<int>(touches.size()), sheep->screenBox().middle()});
    // Both events use the points gathered above, since the press may already take sheep out of
    // their piles.
    director().input().touch(TouchPhase::Began, touches);
    director().input().touch(TouchPhase::Ended, touches);
}

TEST(VersusPlay, FingersOnBothHalvesAreTakenInTurnAndARefusalLocksOnlyItsOwn) {
    VersusGame game(PlayMode::Extra);
    game.startEmpty();
    const Sheep &two = game.drop(Bottom, Red, 2, 100), &three = game.drop(Bottom, Red, 3, 250);
    const Sheep &topTwo = game.drop(Top, Red, 2, 100), &topThree = game.drop(Top, Red, 3, 250);
    const Sheep &grey = game.drop(Bottom, Damage, 0, 400), &topGrey = game.drop(Top, Damage, 0, 400);
    game.step();
    // The fingers count in this order. At the bottom 2 and then 3 go into the slot and the grey
    // one leaves too, so the pile is empty. At the top 3 comes first, so the 2 is refused with an
    // X and locks that half; its grey sheep is ignored and two remain.
    touchTogether({&topThree, &two, &topTwo, &three, &topGrey, &grey});
    EXPECT_EQ(game.scene.bottom.slot(0).expectedContent(), (SlotContent{Red, 3, 2}));
    EXPECT_EQ(game.scene.bottom.pile->size(), 0);
    EXPECT_EQ(game.scene.top.pile->size(), 2);
    EXPECT_EQ(showingIn(game, Top, "img_x.png").size(), 1u);

    // Long enough for the lock to end, so the grey sheep can now be taken.
    game.wait(0.9);
    game.tap(topGrey);
    EXPECT_EQ(game.scene.top.pile->size(), 1);

    const Sheep& late = game.drop(Bottom, Green, 1, 300);
    game.tap(game.scene.bottom.slot(0));
    game.tap(late);
    EXPECT_EQ(game.scene.bottom.pile->size(), 1) << "its side's combo is charging";
}

TEST(VersusPlay, TheTwentiethTapOfAMatchDefusesBombs) {
    VersusGame game(PlayMode::Classic);
    for (int match = 0; match < 2; ++match) {
        game.startEmpty();
        const Sheep &first = game.drop(Top, Bomb, 5, 100), &second = game.drop(Top, Bomb, 5, 300);
        game.step();
        // Taps are counted for the match, not for each bomb. After 19 on the first bomb both still
        // lie there, the 20th removes the second bomb, which had not been touched before, and the
        // 21st removes the first. A count carried into the second match would fail the size check
        // after its 19 taps.
        for (int tap = 0; tap < 19; ++tap)
            game.tap(first);
        ASSERT_EQ(game.scene.top.pile->size(), 2);
        game.tap(second);
        game.tap(first);
        EXPECT_EQ(game.scene.top.pile->size(), 0);
        game.knockOut(Top);
        game.top.confirmResult();
        game.bottom.confirmResult();
    }
}

TEST(VersusPlay, ASlotThatNinjaOrWizardUpsetsWhileASheepFliesCanStillBeFired) {
    for (const SheepKind kind : {SheepKind::Ninja, SheepKind::Wizard}) {
        VersusGame game(PlayMode::Classic);
        game.startEmpty();
        Slot& slot = game.scene.bottom.slot(0);
        slot.setContent({Red, 1, 3});
        game.scene.top.slot(0).setContent({Blue, 1, 7});
        const Sheep& sheep = game.drop(Bottom, Red, 2, 300);
        game.scene.itemAttack(game.scene.top, kind);
        // Written after itemAttack, so that no value set there can stand.
        game.scene.top.isWizardSuccess = true;
        // The tap falls just before the power strikes, so that the slot changes while the sheep is
        // on its way.
        game.wait(kind == SheepKind::Ninja ? 2.55 : 1.25);
        game.tap(sheep);
        game.wait(0.6);
        game.tap(slot);
        // After Ninja the three sheep are gone and only the one that landed is fired, hence 1.
        // After Wizard the slot fires the seven that the top slot held, and the red sheep adds
        // nothing to them.
        EXPECT_EQ(game.scene.bottom.stats.largestSlot, kind == SheepKind::Ninja ? 1 : 7);
    }
}

TEST(VersusPlay, HeroButtonsChargeAndStartEachMatchAfresh) {
    VersusGame game(PlayMode::Hero, 3);
    for (int match = 0; match < 2; ++match) {
        game.startEmpty();
        // Presses every hero button in sight on both halves and returns how many heroes the bottom
        // side has used in this match so far, having checked that the top side has used as many.
        const auto pressAll = [&] {
            for (const Half half : bothHalves) {
                for (const HeroButton* button : visibleIn<HeroButton>(game, half))
                    game.tap(*button);
            }
            EXPECT_EQ(game.scene.bottom.stats.heroesUsed, game.scene.top.stats.heroesUsed);
            return game.scene.bottom.stats.heroesUsed;
        };
        EXPECT_EQ(pressAll(), 1);
        EXPECT_LT(game.scene.top.spawnInterval, 1) << "MECHANIC was picked first";
        // The waits stand just short of and just past a charge of about thirty seconds: nothing
        // after 29.5, one more hero 0.3 later, and the same again with 29.4 and 0.5.
        game.wait(29.5);
        EXPECT_EQ(game.scene.top.spawnInterval, 2);
        EXPECT_EQ(pressAll(), 1);
        game.wait(0.3);
        EXPECT_EQ(pressAll(), 2);
        game.wait(29.4);
        EXPECT_EQ(pressAll(), 2);
        game.wait(0.5);
        EXPECT_EQ(pressAll(), 3);

        game.knockOut(Top);
        // A power that outlived the knock-out would show here as another interval or as a sound
        // still looping.
        EXPECT_EQ(game.scene.top.spawnInterval, 2);
        EXPECT_TRUE(game.sound().loopingEffects.empty());
        game.top.confirmResult();
        game.bottom.confirmResult();
    }
}

TEST(VersusPlay, ClassicDropsABubbleEveryThirtySecondsOfAMatch) {
    VersusGame game(PlayMode::Classic);
    const auto bubbles = [&](Half half) {
        return std::ranges::count(game.scene.side(half).pile->sheep(), Bubble, &Sheep::color);
    };
    // A whole match comes first, so that a bubble or timer it left behind would spoil the counts
    // of the second.
    game.start();
    game.knockOut(Top);
    game.top.confirmResult();
    game.bottom.confirmResult();

    game.start();
    game.wait(29.9);
    EXPECT_EQ(bubbles(Bottom), 1) << "none is left over from the last match";
    // Relies on a bubble lying in the top pile, as the result of find is dereferenced unchecked.
    // With it gone, the drop at thirty seconds leaves one at the top and two at the bottom.
    game.tap(**std::ranges::find(game.scene.top.pile->sheep(), Bubble, &Sheep::color));
    game.wait(0.2);
    EXPECT_EQ(bubbles(Bottom), 2);
    EXPECT_EQ(bubbles(Top), 1);
}

TEST(VersusPlay, PauseFreezesTheCountdownAndTheMatch) {
    VersusGame game(PlayMode::Classic);
    game.bottom.switchComputer();
    game.bottom.getReady();
    game.wait(3.5);
    game.tap(screenCentre);
    // The countdown lasts about six seconds: 3.5 before the pause and 2.3 after it make 5.8, when
    // play is still stopped, and 0.3 more opens it. Had these ten counted, play would have opened
    // at once.
    game.wait(10);
    EXPECT_TRUE(game.shows("2"));
    game.tapOn("img_game_return.png");
    game.wait(2.3);
    EXPECT_TRUE(game.scene.isStop);
    game.wait(0.3);
    ASSERT_FALSE(game.scene.isStop);

    // Gives the pipe time to fill the pile, whose front sheep is tapped further down.
    game.wait(4);
    Slot& slot = game.scene.bottom.slot(0);
    slot.setContent({Red, 1, 3});
    // The finger is down before the pause and up during it, which must not fire the slot. The
    // events are forgotten in between, so whatever is recorded afterwards was caused while paused.
    game.touch(TouchPhase::Began, 3, slot.screenBox().middle());
    game.back();
    game.forgetEvents();
    game.touch(TouchPhase::Ended, 3, slot.screenBox().middle());
    game.tap(*game.scene.bottom.pile->sheep().front());
    game.wait(10);
    EXPECT_TRUE(game.events.empty());

    game.tapOn("img_game_close.png");
    EXPECT_TRUE(game.waitForScene("MainScene"));
    EXPECT_EQ(game.heard("snd_click.mp3") + game.heard("snd_spawn.mp3"), 0);
}

} // namespace

} // namespace flockbash
