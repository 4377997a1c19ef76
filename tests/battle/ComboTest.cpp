/*
 * Plays combos, fires and defences through on a running battle and compares HP, statistics,
 * pictures and sounds at chosen moments. Each test runs once for each half: `own` is the side
 * under the parameter and `foe` the one opposite, and nearly all of them are written in those
 * terms. Where timing matters, a test looks just before and just after the expected moment, so
 * changing a duration in the game can fail it without any change in the rules.
 */
#include "battle/Battle.h"

namespace flockbash {
namespace {

using Combat = Battle;
ON_BOTH_HALVES(Combat);

TEST_P(Combat, ASecondSlotExtendsTheComboWhichHitsASecondAfterItsGaugeHasFilled) {
    fire(own, 5);
    EXPECT_TRUE(scene.targetFrame->isVisible());
    EXPECT_EQ(scene.targetFrame->x(), own.isTop() ? 135 : 479);
    game.wait(1.2);
    // The first slot is worth 34, which is 17 % of 200, half of the foe's 400 HP.
    EXPECT_NEAR(foe.meter->damageBars[1]->percentage(), 17, 0.01);

    // From 34 to 68 takes 0.16 + 0.216 s.
    fire(own, 5);
    // The gauge needs 0.376 seconds to fill and the hit comes a second later, at 1.376. So nothing
    // has happened at 1.33, and at 1.45 the whole 68 has come off at once.
    game.wait(1.33);
    EXPECT_EQ(foe.mental, 400);
    game.wait(0.12);
    EXPECT_EQ(foe.mental, 332);
    EXPECT_EQ(own.stats.strongestCombo, 68);
    EXPECT_EQ(game.heard("snd_combo0.mp3"), 1);
    EXPECT_EQ(game.heard("snd_attack.mp3"), 2);
    EXPECT_FALSE(scene.targetFrame->isVisible());
    EXPECT_EQ(own.meter->content().image, "img_hpback_yellow.png");

    game.wait(1);
    EXPECT_EQ(count(foe, SheepColor::Damage), 4);
    EXPECT_EQ(foe.meter->damageBars[1]->percentage(), 0);
    EXPECT_TRUE(own.fires.empty());
}

TEST_P(Combat, AComboThatDoesNotReleaseItselfWaits) {
    own.releasesByItself = false;
    fire(own, 1);
    game.wait(3);
    EXPECT_TRUE(own.isAttack);
    scene.endAttack(own);
    // The second call finds the combo already released and must add nothing: one sheep is worth 5,
    // and 5 is all that is lost.
    scene.endAttack(own);
    game.step();
    EXPECT_EQ(foe.mental, 395);
    EXPECT_EQ(own.stats.totalPower, 5);
}

TEST_P(Combat, AGreatFireHitsByHundredsAndAShieldSoftensOnlyTheFirst) {
    scene.itemAttack(foe, SheepKind::Shield);
    // A second shield doesn't add to the first: one shine shows, and the first hit is softened
    // once.
    scene.itemAttack(foe, SheepKind::Shield);
    EXPECT_EQ(game.showing("select_shine.png").size(), 1U);
    release(own, 250);
    EXPECT_EQ(own.fire->opacity(), own.isTop() ? 255 : 0);
    // The 250 arrive as 100, 100 and 50, 2.55 seconds apart. The shield cuts the first to 70, so
    // the HP goes from 400 to 330, 230 and 180, while the incoming damage falls by the full
    // amounts.
    for (const auto& [mental, incoming] : {std::pair{330, 150}, {230, 50}, {180, 0}}) {
        EXPECT_EQ(foe.mental, mental);
        EXPECT_EQ(foe.incomingDamage, incoming);
        game.wait(2.55);
    }
    EXPECT_FALSE(game.shows("select_shine.png"));
}

TEST_P(Combat, FiresWaitForAChargingFoeWhoseReleaseCancelsThemAndFliesOn) {
    foe.releasesByItself = false;
    fire(foe, 10);
    // The foe is still charging and doesn't release by itself, so neither fire may hit during the
    // two seconds that follow.
    release(own, 30);
    release(own, 50);
    game.wait(2);
    EXPECT_EQ(foe.mental, 400);
    EXPECT_EQ(std::ranges::count(own.fires, 254, &Fire::opacity), 2);

    // The foe's 100 cancels the 30 and the 50, and the 20 left over fly on. They land between 1.9
    // and 2.1 seconds later.
    scene.endAttack(foe);
    game.step();
    EXPECT_EQ(foe.stats.cancelledFires, 2);
    const std::vector<Node*> texts = game.showing(scene.textDictionary["canceling"]);
    ASSERT_EQ(texts.size(), 2U);
    EXPECT_EQ(texts[0]->rotation(), facing(foe.half));
    game.wait(1.9);
    EXPECT_EQ(own.mental, 400);
    EXPECT_EQ(own.incomingDamage, 20);
    game.wait(0.2);
    EXPECT_EQ(own.mental, 380);
    EXPECT_EQ(foe.mental, 400);
    EXPECT_TRUE(own.fires.empty());
}

TEST_P(Combat, AWeakenedFireIsSentOnOnceAndKeepsItsPace) {
    fire(foe, 1);
    release(own, 255);
    // The foe's 5 weaken the fire from 255 to 250. Its first hit takes 100, which leaves the foe
    // with 300 HP and 150 still to come.
    scene.endAttack(foe);
    game.wait(0.3);
    EXPECT_EQ(game.heard("snd_weak.mp3"), 1);
    EXPECT_EQ(foe.mental, 300);

    // These 10 bring the 150 down to 140, which still arrive at the old pace as 100 and 40: 300 -
    // 140 = 160.
    release(foe, 10);
    EXPECT_EQ(foe.emitterKind, EmitterKind::Defence);
    game.wait(2);
    EXPECT_EQ(foe.mental, 300);
    game.wait(3.1);
    EXPECT_EQ(foe.mental, 160);
    EXPECT_EQ(own.mental, 400);
}

TEST_P(Combat, ADefenceLeavesAloneAFireThatIsGone) {
    // The first step takes 100 of the 190, so 90 remain. The fire of 10 is used up by its first
    // step. The foe's 40 must therefore come off the 90 alone, which leaves 50.
    release(own, 190);
    release(own, 10);
    ASSERT_FALSE(own.fire);
    game.step();
    release(foe, 40);
    EXPECT_EQ(foe.incomingDamage, 50);
}

TEST_P(Combat, AFireIsCancelledOnlyOnce) {
    release(own, 110);
    release(foe, 30);
    release(own, 140);
    release(foe, 50);
    EXPECT_EQ(foe.stats.cancelledFires, 1);
}

TEST_P(Combat, LowHpBlinksAndBringsTwoWildSheepAndNoHpEndsTheGame) {
    const auto wildSheep = [&] { return std::ranges::count(foe.pile->sheep(), wildNumber, &Sheep::number); };
    foe.mental = 120;
    // The HP goes from 120 to 101, 40, 30 and 1. At 101 nothing happens yet, at 40 the danger
    // layer goes straight to level 2 and the first wild sheep comes, at 30 the second, and at 1 no
    // third.
    for (const auto& [power, level, wild] : {std::array{19, 0, 0}, {61, 2, 1}, {10, 2, 2}, {29, 2, 2}}) {
        release(own, power);
        EXPECT_EQ(foe.dangerLayer->tag(), level);
        EXPECT_EQ(wildSheep(), wild);
    }
    EXPECT_EQ(game.heard("snd_damaged.mp3"), 1);
    EXPECT_EQ(scene.endings, 0);
    // The foe has 1 HP left, so the first of three hits is enough. The wait covers the other two
    // as well, which must not end the game again.
    release(own, 300);
    game.wait(6);
    EXPECT_EQ(scene.endings, 1);
    EXPECT_EQ(foe.meter->hpBars[0]->percentage(), 0);
    EXPECT_FALSE(foe.pile->sheep().front()->isVisible());
}

TEST_P(Combat, NothingOfOneGameActsInTheNext) {
    // Whether the game is stopped first or simply reset, and whether the powers have reached the foe or not.
    for (const auto& [isStopped, seconds] : {std::pair{true, 1.4}, {true, 1.9}, {false, 1.4}, {false, 1.9}}) {
        // From here to the last step, each call leaves something unfinished: heroes at work, fires
        // in flight, a combo charging, a sheep being filed, a side that is stuck.
        for (int kind = 0; kind < heroCount; ++kind)
            scene.itemAttack(own, kindAt(kind));
        scene.itemAttack(own, SheepKind::Brain);
        game.wait(seconds);
        release(own, 290);
        fire(foe, 15);
        release(own, 40);
        fire(own, 15);
        scene.fileSheep(own, addSheep(own, SheepColor::Red, 1));
        scene.showStuck(own);
        game.step();
        if (isStopped)
            scene.stopGame();

        startGame();
        EXPECT_FALSE(scene.targetFrame->isVisible());
        EXPECT_FALSE(scene.isQuizOpen(own));
        EXPECT_FALSE(game.shows("sheep3.json"));
        EXPECT_TRUE(game.sound().loopingEffects.empty());
        const SlotContent content{SheepColor::Green, 2, 3};
        // This content serves as a marker: a leftover of the old game that still reached the slot
        // within the nine seconds would change it.
        foe.slot(0).setContent(content);
        game.wait(9);
        EXPECT_EQ(foe.slot(0).held(), content);
        EXPECT_EQ(own.slot(0).held(), SlotContent{});
        for (const Side* side : scene.sides()) {
            EXPECT_EQ(side->mental, 400);
            EXPECT_EQ(side->pile->tagCounter(), 0);
            EXPECT_EQ(side->sideLayer->y(), 0);
            EXPECT_TRUE(side->effectLayer->children().empty());
        }
        // Finally an ordinary hit shows that the new game works, and that no shield or fire is
        // left to alter the 5.
        fire(own, 1);
        game.wait(1.2);
        EXPECT_EQ(foe.mental, 395);
    }
}

TEST_P(Combat, LeavingFreezesTheBattle) {
    scene.makeSheep(foe, SpawnCode::Bomb);
    // The bomb has been lying there for 5.5 seconds and a combo has just begun when the battle is
    // left. The sum below is 0 only if neither is heard in the next three seconds.
    game.wait(5.5);
    fire(own, 5);
    scene.menuCloseCallback();
    game.wait(3);
    EXPECT_EQ(game.heard("snd_explosion.mp3") + game.heard("snd_damaged.mp3"), 0);
}

TEST_P(Combat, TheClashLeavesTheDifferenceOnTheStrongerGauge) {
    // This is about the bottom gauge whichever half the test runs for, so `own` and `foe` are left
    // out.
    Side& bottom = scene.side(Half::Bottom);
    const struct {
        int incoming;
        std::optional<int> shown;
    } rows[] = {{120, 180}, {300, 0}, {450, std::nullopt}};
    // A gauge of 300 against 120 keeps 180, and against an equal 300 it shows 0. Against 450 it
    // loses and shows no number at all, which is different from 0.
    for (const auto& [incoming, shown] : rows) {
        bottom.gauge->showStill(300);
        bottom.incomingDamage = incoming;
        scene.bottomFightAnimation(300);
        game.wait(1.1);
        EXPECT_EQ(bottom.gauge->face.points(), shown);
        EXPECT_TRUE(isNear(bottom.gauge->face.light->position(), {0, 100}));
        EXPECT_FALSE(bottom.gauge->childByName("resultLayer"));
    }
}

} // namespace
} // namespace flockbash
