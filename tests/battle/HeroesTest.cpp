/*
 * Uses one hero power at a time in a running battle, then moves the game clock to just before and
 * just after a moment that matters and compares both sides' state. The half under test is own and
 * its opponent is foe; either may be the top one, so screen places go through onScreen and some
 * expected values are worked out from isTop(). Waits add up within a test, so changing one shifts
 * the checks after it. The last fixture builds the hero menu instead and drives it with taps and
 * touches.
 */
#include "battle/Battle.h"
#include "common/PreGame.h"

namespace flockbash {
namespace {

using enum SheepColor;

class Powers : public Battle {
protected:
    void use(SheepKind kind) { scene.itemAttack(own, kind); }

    /// Taps a button of the topmost quiz.
    void answer(bool rightly) {
        // Pictures of several quizzes, or of one that is closing, may be showing together. A
        // parent tagged 0 marks the right choice, so the filter keeps either that one or the wrong
        // ones, and back() takes the last of them.
        std::vector<Node*> images = game.showing("img_game_sel1.png");
        std::erase_if(images, [&](const Node* image) { return (image->parent()->tag() == 0) != rightly; });
        // A fatal assertion leaves only this function: the calling test would run on without
        // having tapped anything.
        ASSERT_FALSE(images.empty());
        game.tap(*images.back());
    }
};
ON_BOTH_HALVES(Powers);

TEST_P(Powers, NinjaEmptiesTheFoesFullestSlot) {
    foe.slotCount = 3;
    // Slots 1 and 2 tie at seven sheep, and the checks below expect the earlier one to be emptied,
    // at some point between 2.75 and 2.85 seconds.
    for (int index = 0; const int size : {3, 7, 7})
        foe.slot(index++).setContent({Red, 1, size});
    use(SheepKind::Ninja);
    game.wait(2.75);
    EXPECT_EQ(foe.slot(1).held().size, 7);
    game.wait(0.1);
    EXPECT_EQ(foe.slotContents(), (std::vector<SlotContent>{{Red, 1, 3}, {}, {Red, 1, 7}}));
    game.wait(4);
    EXPECT_FALSE(game.shows("sheep1.json"));
}

TEST_P(Powers, ASecondMechanicTakesOverFromTheFirst) {
    use(SheepKind::Mechanic);
    game.wait(5);
    use(SheepKind::Mechanic);
    // This check falls 12.9 seconds after the first use and 7.9 after the second. If the first
    // mechanic's end still counted, the interval, picture and looping sound would be gone by now;
    // one of each shows that the second replaced the first instead of joining it.
    game.wait(7.9);
    EXPECT_EQ(own.spawnInterval, 0.8f);
    EXPECT_EQ(game.showing("sheep2.json").size(), 1U);
    EXPECT_EQ(game.sound().loopingEffects.size(), 1U);
    game.wait(0.2);
    EXPECT_FALSE(game.shows("sheep2.json"));
    EXPECT_TRUE(game.sound().loopingEffects.empty());
}

TEST_P(Powers, BalloonCrossesTheFoesHalfInEightSeconds) {
    use(SheepKind::Balloon);
    game.wait(5.5);
    // At the same moment the flag is already set for a foe on top and not yet for one at the
    // bottom, so the expected value depends on the half.
    EXPECT_EQ(foe.isBalloon, foe.isTop());
    EXPECT_TRUE(isNear(game.showing("sheep3.json").at(0)->position(), onScreen(foe.half, {307, 30}), 5));
    game.wait(4.1);
    EXPECT_FALSE(foe.isBalloon);
    EXPECT_FALSE(game.shows("sheep3.json"));
}

TEST_P(Powers, MedicHealsFiftyAndCalmsTheBlink) {
    // Each row holds the value before, the value after and the blink level left: 30 + 50 = 80 is
    // still in level 1, 90 + 50 = 140 is out of danger, and 380 + 50 stops at the limit of 400.
    for (const auto& [before, healed, level] : {std::array{30, 80, 1}, {90, 140, 0}, {380, 400, 0}}) {
        own.mental = before;
        use(SheepKind::Medic);
        game.wait(0.5);
        EXPECT_EQ(own.mental, healed);
        EXPECT_NEAR(own.dangerLayer->opacity(), level * 100, 4);
    }
}

TEST_P(Powers, HulkBoostsEachUsableSlotOnce) {
    use(SheepKind::Hulk);
    fire(own, 15);
    fire(own, 15);
    // Fifteen sheep are worth 202, or 222 with the boost. The second fire gets the plain value
    // because the first used up the boost of slot 0; slot 1 keeps its own, and slot 2, not being
    // in use, never had one.
    EXPECT_EQ(own.pendingPowers, (std::vector{222, 202}));
    EXPECT_EQ(game.showing("sheep5.json").size(), 1U);
    EXPECT_FALSE(own.slot(0).light->isVisible());
    EXPECT_TRUE(own.slot(1).isBoosted());
    EXPECT_FALSE(own.slot(2).isBoosted());
}

TEST_P(Powers, JokerBringsWildSheepForTheSlotsFirst) {
    // Slot 0 is empty, yet the first sheep is expected in the colour that slot 1 holds: colours
    // already collected come before the others.
    own.slot(1).setContent({White, 1, 1});
    use(SheepKind::Joker);
    ASSERT_EQ(own.pile->size(), 2);
    EXPECT_EQ(own.pile->sheep()[0]->color, White);
    EXPECT_EQ(own.pile->sheep()[1]->label->text(), "??");
}

TEST_P(Powers, ABombCountsDownAndBlastsWhatIsNearItOtherBombsIncluded) {
    use(SheepKind::Bomber);
    game.wait(1.55);
    EXPECT_EQ(count(foe, Bomb), 1);

    foe.pile->clear();
    // The drop place is read from the half when the bomb is made, so both coordinates have to be
    // set before makeSheep.
    const auto dropBomb = [&](int x) -> Sheep& {
        // On the floor.
        foe.bombX = x - 55;
        foe.bombY = 161 - 220;
        return scene.makeSheep(foe, SpawnCode::Bomb);
    };
    const Sheep& bomb = dropBomb(100);
    game.wait(0.2);
    // This bomb lies 190 from the first and is caught in its blast, while the red sheep at 400
    // lies 300 away and stays. Had the second bomb gone off as well, there would be two explosion
    // sounds, and the red sheep, only 110 from it, would be in reach.
    dropBomb(290);
    const Sheep& far = foe.pile->add({.color = Red, .number = 1, .droppedAt = Vec2{400, 161}});
    // The first bomb is now 4.1 seconds old and shows its last number; a second later it has blown
    // up.
    game.wait(3.9);
    EXPECT_EQ(bomb.label->text(), "1");
    game.wait(1);
    EXPECT_TRUE(
        isNear(game.showing("sheep7.json").at(0)->position(), onScreen(foe.half, bomb.position()), 1));
    game.wait(2);
    EXPECT_EQ(game.heard("snd_explosion.mp3"), 1);
    ASSERT_EQ(foe.pile->size(), 1);
    EXPECT_TRUE(far.isInPile());
}

TEST_P(Powers, SheepGetTheirColoursBackAfterTwoAngels) {
    const Sheep& blue = addSheep(own, Blue, 1);
    const Sheep& grey = scene.makeSheep(own, SpawnCode::Damage);
    use(SheepKind::Angel);
    game.wait(2);
    // The second angel meets a sheep that is already white. It must not take white for the colour
    // to give back, and the first angel's end must not restore the blue early: it is still white
    // 3.9 seconds after the second use.
    use(SheepKind::Angel);
    const Sheep& latecomer = addSheep(own, Green, 1);
    game.wait(3.9);
    // Grey sheep are left as they are, and a sheep that arrives after the power was used keeps its
    // colour.
    EXPECT_EQ((std::array{blue.color, grey.color, latecomer.color}), (std::array{White, Damage, Green}));
    game.wait(0.2);
    EXPECT_EQ(blue.color, Blue);
    EXPECT_EQ(blue.tint(), shadesOf(Blue).wool);
}

TEST_P(Powers, PainterHidesTheFoesColoursForFourSeconds) {
    const Sheep& blue = addSheep(foe, Blue, 1);
    use(SheepKind::Painter);
    game.wait(5.4);
    EXPECT_TRUE(foe.isPaint);
    // Only the tint is hidden. The colour that the rules go by stays Blue throughout.
    EXPECT_EQ(blue.tint(), color::grey);
    EXPECT_EQ(blue.color, Blue);
    game.wait(0.2);
    EXPECT_FALSE(foe.isPaint);
    EXPECT_EQ(blue.tint(), shadesOf(Blue).wool);
}

TEST_P(Powers, WizardSwapsBothSlotsOrJustOne) {
    for (const auto& [bonus, swapped] : {std::pair{70, 2}, {-30, 1}}) {
        // A new game for each row clears the slots that the row before filled.
        startGame();
        util().hero(SheepKind::Wizard).bonus = bonus;
        for (Slot* slot : foe.usableSlots())
            slot->setContent({Blue, 2, 5});
        use(SheepKind::Wizard);
        EXPECT_EQ(game.showing("sheep10.json").back()->content().animation,
                  swapped == 2 ? "attack" : "attack_fail");
        game.wait(1.6);
        // The slots of this side start empty, so each swap brings one blue five over and leaves
        // one empty slot with the foe; both counts therefore equal the number of swaps.
        EXPECT_EQ(std::ranges::count(own.slotContents(), SlotContent{Blue, 2, 5}), swapped);
        EXPECT_EQ(std::ranges::count(foe.slotContents(), SlotContent{}), swapped);
    }
}

TEST_P(Powers, ARightAnswerSortsThePileUntilBrainsTimeIsUp) {
    for (const auto& [color, number] :
         {std::pair{Green, 4}, {Red, 1}, {Blue, 5}, {Green, 2}, {Blue, 1}, {Blue, 3}})
        addSheep(own, color, number);
    use(SheepKind::Brain);
    answer(true);
    game.wait(0.9);
    for (const Node* image : game.showing("img_game_sel1.png"))
        EXPECT_LT(image->parent()->childByName("text")->opacity(), 30);
    game.wait(6.9);
    // The largest group goes first and in rising order: blue 1, 3, 5 ends on 5 with three sheep,
    // then green 2, 4 ends on 4 with two. The red one stays in the pile.
    EXPECT_EQ(own.slotContents(), (std::vector<SlotContent>{{Blue, 5, 3}, {Green, 4, 2}}));
    EXPECT_TRUE(game.shows("back_desc.jpg"));

    game.wait(0.2);
    EXPECT_FALSE(own.isBrain);
    // This sheep would fit on the blue slot. That it stays beside the red one shows that the
    // sorting has stopped.
    addSheep(own, Blue, 5);
    game.wait(1.1);
    EXPECT_EQ(own.pile->size(), 2);
    EXPECT_FALSE(game.shows("back_desc.jpg") || game.shows("sheep9.json"));
}

TEST_P(Powers, AQuizBlocksItsHalfAndTakesOneAnswer) {
    own.slot(0).setContent({Red, 1, 1});
    use(SheepKind::Brain);
    // The filled slot could be fired if no quiz were open; isAttack below shows that this tap did
    // not reach it.
    game.tap(onScreen(own.half, {580, 60}));
    answer(false);
    // The choices are still on screen just after the wrong answer, so this tap finds a right one
    // and has to be ignored.
    answer(true);
    game.wait(1.1);
    EXPECT_FALSE(own.isAttack || own.isBrain || scene.isQuizOpen(own));
    EXPECT_EQ(game.heard("snd_btn_no.mp3"), own.isTop() ? 1 : 0);
}

TEST_P(Powers, OverlappingQuizzesEachKeepTheirOwnTime) {
    use(SheepKind::Brain);
    game.wait(2);
    use(SheepKind::Brain);
    answer(true);
    game.wait(1.1);
    // The answered quiz is gone, and the three choices left belong to the one opened first.
    EXPECT_EQ(game.showing("img_game_sel1.png").size(), 3U);
    // At 8.6 seconds the first quiz has run out unanswered. That must not end the sorting won in
    // the second, which was opened two seconds later and lasts until about 10.
    game.wait(5.5);
    EXPECT_FALSE(scene.isQuizOpen(own));
    EXPECT_TRUE(own.isBrain);

    use(SheepKind::Brain);
    answer(false);
    game.wait(1.5);
    EXPECT_FALSE(own.isBrain || scene.isQuizOpen(own));
}

TEST_P(Powers, TheComputerIsRightAfterASecond) {
    // The computer plays the top half only, so the bottom half is the counterexample: its quiz is
    // shown and waits for a player.
    scene.isTopAuto = true;
    use(SheepKind::Brain);
    EXPECT_EQ(game.shows("img_game_sel1.png"), !own.isTop());
    game.wait(1.1);
    EXPECT_EQ(own.isBrain, own.isTop());
}

class HeroPicking : public Battle {
protected:
    HeroPicking() : Battle(PlayMode::Hero) {
        scene.textDictionary.load("item");
        // A locked hero gets no tile, so this has to come before the list is built. It moves later
        // heroes up by one: tile 2 is the balloon and tile 4 the hulk.
        util().hero(SheepKind::Mechanic).locked = true;
        const HeroPanel& panel =
            scene.addHeroList(own, *addPreGameMenu(scene, own.half),
                              [this](HeroTile& tile) { scene.menuHeroCallback(own, tile); });
        own.readyButton = panel.buttons->add(makeReadyButton("box_blue.png", {200, 90}, {}));
        tiles = panel.grid.tiles;
    }

    std::vector<HeroTile*> tiles;
};
ON_BOTH_HALVES(HeroPicking);

TEST_P(HeroPicking, TapsMarkTwoHeroesUntilTheSideIsReady) {
    EXPECT_FALSE(game.shows("NEXT"));
    for (const std::size_t tile : {0, 1, 2})
        game.tap(*tiles[tile]);
    // With two heroes picked, the third tap replaces the older pick, that of tile 0, in its own
    // place; tile 1 keeps the second place.
    EXPECT_EQ(own.heroPick.kinds[0], SheepKind::Balloon);
    EXPECT_TRUE(isNear(game.showing("img_game_sel2.png").at(0)->screenBox().middle(),
                       tiles[2]->screenBox().middle()));
    EXPECT_EQ(game.showing("img_back_level.png").size(), 2U);
    EXPECT_FALSE(tiles[0]->icon->childByName("light"));
    EXPECT_TRUE(own.readyButton->isEnabled());

    // Tapping a picked hero drops it, and with one pick left the side can no longer declare itself
    // ready.
    game.tap(*tiles[2]);
    EXPECT_EQ(game.showing("img_btn_green.png").size(), 1U);
    EXPECT_FALSE(own.readyButton->isEnabled());
    own.isReady = true;
    game.tap(*tiles[3]);
    EXPECT_EQ(own.heroPick.count(), 1);
    // Five taps were made, but only the three that picked a hero are matched by a sound.
    EXPECT_EQ(game.heard("snd_select.mp3"), 3);
}

TEST_P(HeroPicking, AHeldHeroIsDescribed) {
    game.touch(TouchPhase::Began, 0, tiles[4]->screenBox().middle());
    EXPECT_TRUE(game.shows("HULK") && game.shows(scene.textDictionary["sheep5s"]));
    EXPECT_TRUE(isNear(own.heroPicker->heroBubble->parent()->position(), {230.25f, 340}));
    // A cancelled touch has to close the description too, or it would stay open with no finger
    // down.
    game.touch(TouchPhase::Cancelled, 0);
    EXPECT_FALSE(game.shows("HULK"));
}

} // namespace
} // namespace flockbash
