/*
 * Plays whole stretches of a run by scripted taps and simulated seconds, then checks the score
 * state, the pictures on screen and the sounds heard. Several tests begin with dealFirstWave,
 * which replaces the numbers of the first five sheep but leaves their colours to the seed. Taps go
 * through the game's expert, either sheep by sheep or by letting it play until a condition holds.
 * The waits are chosen to land just before or just after a change, so the order of waits and taps
 * is part of what is tested.
 */
#include "RunGame.h"
#include "common/SlotButton.h"

#include <gmock/gmock.h>

namespace flockbash {

namespace {

using testing::ElementsAre;
using testing::Pair;

/// Lets the first wave settle, and numbers its sheep as the test needs them.
std::vector<Sheep*> dealFirstWave(RunGame& game, const std::array<int, 5>& numbers) {
    game.start();
    game.wait(2);
    // This is a copy of the list, so a test's indices keep meaning the same sheep after some have
    // left the flock.
    const std::vector<Sheep*> flock = game.expert.flock();
    // at() throws when fewer than five sheep have come by then, so a slow first wave stops the
    // test here instead of being numbered in part.
    for (std::size_t index = 0; index < numbers.size(); ++index)
        flock.at(index)->number = numbers[index];
    return flock;
}

const SlotButton& slotFor(const Game& game, SheepColor color) {
    for (const Node* node : game.visibleNodes()) {
        // Other nodes may carry the same tag, so the type is checked before the tag is compared.
        if (const auto* slot = dynamic_cast<const SlotButton*>(node); slot && slot->tag() == indexOf(color))
            return *slot;
    }
    throw std::runtime_error("no slot takes this colour");
}

/// The speed that the wave which has just ended adds, a second later.
float gainOfWave(RunGame& game) {
    // Must be called right after a wave has ended, because the rise in speed is expected between
    // 0.9 and 1.1 seconds later.
    game.wait(0.9);
    const float before = game.state.speed;
    game.wait(0.2);
    // Speed also decays during these 0.2 seconds. Subtracting the decayed value instead of the
    // plain earlier one leaves just what the wave added.
    return game.state.speed - run::decayedSpeed(before, 0.2f);
}

} // namespace

TEST(RunPlay, ALowerNumberIsRefusedAndBlocksTapsUntilAWildOneFreesTheSlot) {
    RunGame game;
    const auto flock = dealFirstWave(game, {3, 1, wildNumber, 3, 2});
    game.expert.touch(*flock[0]);
    game.expert.touch(*flock[1]);
    EXPECT_TRUE(game.shows("img_x.png"));
    // The tap after 0.7 seconds is still blocked, so the combo stays at 1. Another 0.15 seconds is
    // enough for taps to count again.
    game.wait(0.7);
    game.expert.touch(*flock[3]);
    EXPECT_EQ(game.state.comboCount, 1);

    game.wait(0.15);
    // The slot last took a 3. The second 3 is not lower, the wild one then lets the 1 follow, and
    // the 2 completes the wave. With the 1 ahead of the wild one it would be refused again.
    for (const int index : {3, 2, 1, 4})
        game.expert.touch(*flock[index]);
    game.step();
    EXPECT_TRUE(game.shows("GOOD!"));
    EXPECT_TRUE(game.shows("PERFECT!"));
    EXPECT_NEAR(gainOfWave(game), 12, 0.6);
    EXPECT_EQ(game.state.comboCount, 5);
}

TEST(RunPlay, SheepInASlotSpringUpLargerTheMoreItHolds) {
    RunGame game;
    const auto flock = dealFirstWave(game, {1, 2, 3, 4, 5});
    std::map<SheepColor, int> held;
    // The fifth sheep is left alone so that the wave stays unfinished while the slots are
    // measured. The rising numbers keep a tap from stranding a lower sheep.
    for (const Sheep* sheep : std::span(flock).first(4)) {
        const SheepColor color = sheep->color;
        game.expert.touch(*sheep);
        game.wait(0.55);
        // The picture springs up inside a holder that keeps its size: 0.55 for the first sheep, 0.03 more for
        // each.
        const SheepPicture& picture = *slotFor(game, color).sheep;
        // The count is raised after its use: the first sheep of a colour expects 0.55, the second
        // 0.58 and the third 0.61.
        const float share = 0.55f + 0.03f * static_cast<float>(held[color]++);
        EXPECT_NEAR(picture.screenBox().size.width, share * picture.width(), 0.5f) << held[color];
        EXPECT_NEAR(picture.screenBox().size.height, share * picture.height(), 0.5f) << held[color];
    }
    // With four different colours the growth beyond 0.55 would go untested.
    EXPECT_LT(held.size(), 4U) << "this seed must deal two sheep of one colour";
}

TEST(RunPlay, StrandedSheepFailTheWave) {
    RunGame game;
    const auto flock = dealFirstWave(game, {5, 1, 2, 3, 4});
    // A 5 taken first leaves lower numbers of its colour with nowhere to go, which fails the wave
    // on this very tap.
    game.expert.touch(*flock[0]);
    EXPECT_TRUE(game.shows("BAD"));
    EXPECT_FALSE(game.shows("COMBO!"));
    game.step();
    EXPECT_TRUE(game.expert.flock().empty());
    EXPECT_EQ(game.state.comboCount, 0);
    // A failed wave still adds speed, about 8 against the 12 of a perfect one.
    EXPECT_NEAR(gainOfWave(game), 8, 0.6);

    // gainOfWave has let 1.1 seconds pass, so the first sheep of the next wave is already in the
    // flock while others are still to come.
    game.expert.touch(*game.expert.flock().at(0));
    EXPECT_EQ(game.state.comboCount, 0) << "a wave cannot be tapped until it is all there";
}

TEST(RunPlay, TapsWorkAgainAfterAnAutoCollectThatEndsNoWave) {
    RunGame game({run::Leader});
    game.start();
    // The head sheep is still in the pipe's mouth, and none of the others has come.
    game.tap({130, 400});
    game.wait(1);
    // The head sheep must be gone and the five others present, or the last check would not show
    // that taps work after the collection.
    ASSERT_FALSE(game.shows("img_game_head.png"));
    ASSERT_EQ(game.expert.flock().size(), 5U);
    EXPECT_TRUE(game.expert.playUntil([&] { return game.shows("PERFECT!"); }, 1));
}

TEST(RunPlay, AWaveDoesNotWaitForALatecomerThatFitsNoMore) {
    RunGame game({run::Booster}, {.seed = 3});
    game.start();
    // With this seed the second sheep is the first of its colour, and only lower ones follow it.
    game.waitUntil([&] { return game.expert.flock().size() == 2; }, 7);
    Sheep& early = *game.expert.flock().back();
    // Set after the deal, so that the lower sheep of this colour that come later cannot follow it.
    early.number = 5;
    game.expert.touch(early);
    game.wait(1);
    // The colour is not judged while sheep are still arriving. The sound heard once shows that the
    // tap itself was accepted.
    ASSERT_FALSE(game.state.isBottomAttack);
    ASSERT_EQ(game.heard("snd_combo0.mp3"), 1);

    EXPECT_TRUE(game.expert.playUntil([&] { return game.state.isBottomAttack; }, 1));
    EXPECT_FALSE(game.shows("PERFECT!"));
}

TEST(RunPlay, AnAutoCollectSkipsTheSheepThatAFailedWaveHasCleared) {
    RunGame game;
    const auto flock = dealFirstWave(game, {1, 5, 1, 1, 1});
    // Green now holds 5, 1, 1, 1, and the first sheep keeps its own colour. Taking the 5 strands
    // the three ones.
    for (std::size_t index = 1; index < flock.size(); ++index)
        flock[index]->color = SheepColor::Green;
    // Green is closed with three left. They are collected after the red one, which ends the wave.
    game.expert.touch(*flock[1]);
    // Moving the distance sets off the collection now, while the failed colour still has sheep
    // waiting.
    game.rigged().distance = 20;
    game.wait(1);
    // Two clicks for five sheep: those that the failed wave cleared add none.
    EXPECT_EQ(game.heard("snd_click.mp3"), 2);
    EXPECT_EQ(game.state.comboCount, 0);
    EXPECT_TRUE(game.waitUntil([&] { return !game.state.isTapLock(); }, 4));
}

TEST(RunPlay, ItemsBringHeadSheepInTheirWaves) {
    // A new game for each set of items, so that no wave or item carries over from one call to the
    // next.
    const auto wavesWithHeads = [](const std::vector<int>& items) {
        RunGame game(items);
        game.start();
        std::vector<int> waves;
        for (int wave = 1; wave <= 5; ++wave) {
            game.waitUntil([&] { return !game.state.isTapLock(); }, 10);
            // Looked up before the wave is played, since playing it takes the head sheep away.
            if (game.shows("img_game_head.png"))
                waves.push_back(wave);
            game.wait(wave == 1 ? 1 : 0);
            game.expert.playUntil([&] { return game.state.isBottomAttack; }, 10);
        }
        return waves;
    };
    EXPECT_THAT(wavesWithHeads({run::Leader}), ElementsAre(1));
    EXPECT_THAT(wavesWithHeads({run::ExtraTime}), ElementsAre(2, 5));
    // The second item's heads come three waves apart, 2 and 5 when alone. Owning both moves that
    // rhythm to 1 and 4 and adds no further wave.
    EXPECT_THAT(wavesWithHeads({run::Leader, run::ExtraTime}), ElementsAre(1, 4));
}

TEST(RunPlay, TheBoosterPassesCheckPointsOffTheClock) {
    RunGame game({run::Booster, run::ExtraTime});
    game.start();
    game.wait(5.9);
    EXPECT_TRUE(game.shows("100MPH"));
    EXPECT_TRUE(game.shows("150m"));
    EXPECT_EQ(game.state.timeLeft, 30);
    EXPECT_TRUE(game.expert.flock().empty());

    game.wait(1.1);
    EXPECT_NEAR(game.state.speed, 27.5, 0.1);
    // A wave has five sheep plus one for each check point passed, so seven means that the boost
    // went past two.
    EXPECT_EQ(game.expert.flock().size(), 7U);
    EXPECT_FALSE(game.shows("fire.png"));
}

TEST(RunPlay, ACheckPointHoldsAWaveEndEvenThroughAPause) {
    RunGame game;
    game.start();
    game.wait(1);
    game.expert.playUntil([&] { return game.state.isBottomAttack; }, 5);
    ASSERT_TRUE(game.waitUntil([&] { return game.state.isCheckPoint; }, 10));
    // A copy, because game.state is a live reference and would change along with the values it is
    // compared to.
    const RunState atStop = game.state;
    EXPECT_EQ(atStop.timeLeft, 20);

    game.wait(1);
    EXPECT_TRUE(game.expert.flock().empty());
    game.tap(screenCentre);
    game.wait(5);
    game.tapOn("img_game_return.png");
    // The stop lasts about three seconds of play. One second before the pause and 1.8 after it
    // make 2.8, so everything must still stand; the five paused seconds do not count.
    game.wait(1.8);
    EXPECT_TRUE(game.expert.flock().empty());
    EXPECT_EQ(game.state.speed, atStop.speed);
    EXPECT_EQ(game.state.distance, atStop.distance);

    // At 4.1 seconds of play the stop is over, and the speed that was held back for the finished
    // wave arrives.
    game.wait(1.3);
    EXPECT_TRUE(game.shows("80m"));
    EXPECT_GT(game.state.speed, atStop.speed + 8);
}

TEST(RunPlay, TheHeroIsMarkedBusyWhileItCheersOrEats) {
    RunGame game;
    const Node& hero = *game.showing("sheep0.json").front();
    // Reads the live node at every call, so one lambda serves before and after each change. An
    // opacity of 254 instead of 255 is the busy mark.
    const auto pose = [&hero] { return std::pair(hero.content().animation.value(), hero.opacity()); };
    // Equal numbers can be taken in any order, so the wave cannot fail.
    dealFirstWave(game, {1, 1, 1, 1, 1});
    game.expert.playUntil([&] { return game.state.isBottomAttack; }, 1);
    game.wait(1.1);
    EXPECT_THAT(pose(), Pair("lv up", 254));
    game.wait(0.5);
    EXPECT_THAT(pose(), Pair("walk", 255));

    ASSERT_TRUE(game.waitUntil([&] { return game.state.isCheckPoint; }, 10));
    // 2.9 and then 3.1 seconds lie on either side of the end of the stop.
    game.wait(2.9);
    EXPECT_THAT(pose(), Pair("eat", 254));
    game.wait(0.2);
    EXPECT_THAT(pose(), Pair("walk", 255));
}

TEST(RunPlay, AnExpertPassesEveryCheckPointAtItsHouse) {
    constexpr std::array faces{"img_face_store.png", "img_face_post.png", "img_face_guest.png",
                               "img_face_factory.png", "img_face_merchant.png"};
    RunGame game;
    game.start();
    for (int checkPoint = 0; checkPoint < run::checkPointCount; ++checkPoint) {
        ASSERT_TRUE(game.expert.playUntil([&] { return game.state.isCheckPoint; }, 30)) << checkPoint;
        // The run moves in frames and may pass the mark a little before it stops. That excess
        // shifts the house to the left of 180 by the same distance in points.
        const float overshoot = game.state.distance - static_cast<float>(run::checkPointTable[checkPoint]);
        const auto keepers = game.showing(faces[checkPoint % faces.size()]);
        ASSERT_EQ(keepers.size(), 1U);
        EXPECT_NEAR(keepers[0]->screenBox().middle().x, 180 - overshoot * run::pointsPerMetre, 30);
        // Without this wait the next pass would find the same check point still active and look
        // for the wrong keeper.
        game.waitUntil([&] { return !game.state.isCheckPoint; }, 3.1);
    }
    EXPECT_TRUE(game.shows("OO"));
    const int coins = game.state.runGold;
    ASSERT_TRUE(game.waitForPanel(200));
    EXPECT_EQ(game.state.runGold, coins + 10) << "only the coins already on the road are left";
}

TEST(RunPlay, ACrushKeepsEverySheepInThePen) {
    Game game;
    for (const int passed : {0, 10, 15, 20}) {
        Pile pile(game.openBlank());
        // Three sheep of diameter 100 go in ahead of the wave, so 8 are in the pen with no check
        // point passed and 28 with twenty.
        for (int sheep = -3; sheep < run::waveSize(passed); ++sheep) {
            pile.add({SheepColor::Red, 1, sheep < 0 ? 100 : run::sheepDiameter(passed)});
            // Six frames between arrivals let the pile move before the next sheep presses in. The
            // sixty afterwards let it settle before positions are checked.
            for (int frame = 0; frame < 6; ++frame)
                pile.step(frameSeconds);
        }
        for (int frame = 0; frame < 60; ++frame)
            pile.step(frameSeconds);
        for (const Sheep* sheep : pile.sheep())
            EXPECT_TRUE(Rect::between({0, 110}, {614, 472}).contains(sheep->position())) << passed;
    }
}

} // namespace flockbash
