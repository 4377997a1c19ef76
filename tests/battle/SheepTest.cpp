/*
 * Follows sheep through a half of a running battle: they spawn into the pile, are filed into a
 * slot, land there after a delay and leave when the slot is fired. Filing and landing are separate
 * moments, so the tests check both the answer of fileSheep and the slot's contents after a wait.
 * Pile sizes, slots and screen places are read from the half under test, which may be either one.
 */
#include "battle/Battle.h"

namespace flockbash {
namespace {

using enum SheepColor;
using Herding = Battle;
ON_BOTH_HALVES(Herding);

TEST_P(Herding, TheStartPileFallsSilentlyAndBurstsOfThreeFillItToTwenty) {
    own.startSheep = 12;
    own.spawnInterval = foe.spawnInterval = 2;
    scene.openGame();
    game.wait(1.15);
    EXPECT_EQ(own.pile->size(), 12);
    // The foe's sheep are the only ones heard, so the twelve of the start pile made no sound.
    EXPECT_EQ(game.heard("snd_spawn.mp3"), foe.pile->size());
    game.wait(0.15);
    EXPECT_EQ(own.pile->size(), 15);
    game.wait(1.8);
    EXPECT_EQ(own.pile->size(), 15);
    game.wait(0.3);
    EXPECT_EQ(own.pile->size(), 18);
    // From 18 the pile stops at 20, although a full burst would make it 21.
    game.wait(6);
    EXPECT_EQ(own.pile->size(), 20);

    own.pile->remove(*own.pile->sheep().front());
    // The gap is filled at the very next step, without waiting for another interval.
    game.step();
    EXPECT_EQ(own.pile->size(), 20);
    for (const Sheep* sheep : own.pile->sheep())
        EXPECT_TRUE((Rect{onScreen(own.half, halfCentre) - halfCentre, halfSize}.contains(
            sheep->screenBox().middle())));
}

TEST_P(Herding, TheNextBoxShowsTheComingThreeAndTheSequenceStartsOver) {
    const auto previews = [&] {
        std::string texts;
        for (const float x : {48.0f, 118.0f, 188.0f}) {
            for (const Node* node : game.visibleNodes()) {
                if (node->name() == "number" &&
                    isNear(node->screenBox().middle(), onScreen(own.half, {x, 55}), 1))
                    texts += *node->content().text;
            }
        }
        return texts;
    };
    for (int sheep = 0; sheep < 4; ++sheep)
        scene.makeSheep(own, SpawnCode::Next);
    game.wait(0.3);
    // Four sheep have been taken, 1 to 4 of the first colour, so the next are its 5 and then 1 and
    // 2 of the second.
    EXPECT_EQ(previews(), "512");

    // Each sheep is removed at once to keep the pile from growing. The loop stops before the last
    // code, a wild purple one, so the preview has to run on into the start of the sequence.
    while (own.sequenceIndex < 899)
        own.pile->remove(scene.makeSheep(own, SpawnCode::Next));
    game.wait(0.3);
    EXPECT_EQ(previews(), "??12");
    EXPECT_EQ(scene.makeSheep(own, SpawnCode::Next).color, Purple);
    EXPECT_EQ(scene.makeSheep(own, SpawnCode::Next).color, Red);
}

TEST_P(Herding, ASlotTakesItsSheepAsTheyLandAndCanThenBeFiredByTouch) {
    Slot& slot = own.slot(0);
    EXPECT_TRUE(isNear(slot.screenBox().middle(), onScreen(own.half, {545.5f, 60})));
    EXPECT_TRUE(scene.fileSheep(own, addSheep(own, Blue, 4)));
    // The blue 4 has not landed yet but already counts as the slot's last number, so a 3 is
    // refused.
    EXPECT_FALSE(scene.fileSheep(own, addSheep(own, Blue, 3)));
    game.wait(0.2);
    EXPECT_TRUE(scene.fileSheep(own, addSheep(own, Blue, wildNumber)));
    game.wait(0.35);
    EXPECT_EQ(slot.held(), (SlotContent{Blue, 4, 1}));
    // The wild sheep is still on its way, and until it lands the slot cannot be fired.
    game.tap(slot);
    EXPECT_FALSE(own.isAttack);

    game.wait(0.2);
    EXPECT_EQ(slot.held(), (SlotContent{Blue, 0, 2}));
    EXPECT_EQ(slot.sheep->label->text(), "??");
    EXPECT_TRUE(game.shows("2COMBO"));
    EXPECT_EQ(own.pile->size(), 1);

    // Firing an empty slot does nothing, so only the next tap counts as an attack.
    game.tap(own.slot(1));
    game.tap(slot);
    EXPECT_EQ(own.charge(), 10);
    EXPECT_EQ(own.stats.attacks, 1);
    EXPECT_EQ(own.stats.largestSlot, 2);
    EXPECT_EQ(slot.held(), SlotContent{});
    EXPECT_FALSE(game.shows("2COMBO"));
}

TEST_P(Herding, SheepOnTheirWayCountTowardsTheLimitAndAreDroppedByAnotherColour) {
    own.slot(0).setContent({Red, 1, 14});
    scene.fileSheep(own, addSheep(own, Red, 2));
    // The first sheep, still under way, makes fifteen, so this one heads for slot 1. The green
    // sheep put there next are of another colour, and it is dropped on arrival instead of changing
    // them.
    scene.fileSheep(own, addSheep(own, Red, 2));
    own.slot(1).setContent({Green, 3, 2});
    game.wait(0.6);
    EXPECT_TRUE(game.shows("MAX COMBO"));
    EXPECT_EQ(own.slot(1).held(), (SlotContent{Green, 3, 2}));
    EXPECT_TRUE(own.slot(1).isEnabled());
}

TEST_P(Herding, TheComputersSlotsNeverTakeTouches) {
    scene.isTopAuto = true;
    startGame();
    EXPECT_EQ(own.slot(1).isEnabled(), !own.isTop());
    EXPECT_FALSE(own.slot(2).isVisible());
    scene.fileSheep(own, addSheep(own, Red, 2));
    game.wait(0.6);
    // A landing sheep makes a player's slot tappable; it must not do the same for the computer's.
    EXPECT_EQ(own.slot(0).isEnabled(), !own.isTop());
    EXPECT_EQ(own.slot(0).sam->isVisible(), !own.isTop());
}

TEST_P(Herding, BeingStuckPassesAndLeavesTheHalfInPlace) {
    scene.showStuck(own);
    game.wait(0.75);
    EXPECT_TRUE(own.isStuck);
    game.wait(0.1);
    EXPECT_FALSE(own.isStuck);
    // The layer has to end exactly at its origin, or the half would stay displaced.
    EXPECT_TRUE(isNear(own.sideLayer->position(), {}));
}

TEST_P(Herding, GreySheepPopAndBubblesCallTheirHero) {
    // A weak pointer shows when the sheep is destroyed without keeping it alive. It leaves the
    // pile at once, but is only expected to be gone 0.6 seconds later.
    const Weak<Sheep> grey = &scene.makeSheep(own, SpawnCode::Damage);
    scene.popDamageSheep(own, *grey);
    scene.useHeroBubble(own, scene.makeSheep(own, heroBubble(SheepKind::Shield)));
    EXPECT_EQ(own.pile->size(), 0);
    EXPECT_TRUE(own.isShield);
    EXPECT_TRUE(game.shows("sheep0s.png"));
    game.wait(0.6);
    EXPECT_FALSE(grey);
    EXPECT_FALSE(game.shows("sheep0s.png"));
}

} // namespace
} // namespace flockbash
