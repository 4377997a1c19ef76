// What each step of the lesson does, and what each answer to a dialog leads to.

#include "common/Motions.h"
#include "platform/storage/Settings.h"
#include "tutorial/GameTutoScene.h"

namespace flockbash {

// Every step but FireYellow starts here. The old target is cleared first, so its sheep no longer
// answers. Steps that wait for a tap end in waitForSheep(), and tapTarget() moves on to the next
// number: the tap of step 10 leads to 11, DropGrey.
void GameTutoScene::nextScene(Step step) {
    tutorialStep = step;
    targetSheepTag = noTag;
    if (const std::optional<int> tag = sheepToTap(step)) {
        waitForSheep(*tag);
        return;
    }
    switch (step) {
    case Step::DropGrey:
        autoSpawnEnabled = true;
        pointerSprite->setVisible(false);
        dropGreySheep();
        runAction(stepAfter(1, Step::PopGrey));
        break;
    case Step::PraiseSorting:
        showPraise(1);
        // Set directly, as nextScene() has no case for FireYellow, and before offerSlot(), which
        // reads its slot from tutorialStep.
        tutorialStep = Step::FireYellow;
        offerSlot();
        // offerSlot() has just shown the pointer. It stays hidden behind the dialog until the
        // answer to "tuto1".
        pointerSprite->setVisible(false);
        hurryPipe();
        break;
    case Step::FireRed:
        bottom.slot(*slotToFire(Step::FireYellow)).setFireable(false);
        offerSlot();
        hurryPipe();
        break;
    case Step::PraiseCombo:
        showPraise(2);
        // The filing step begins behind the dialog, so the answer to "tuto2" has only the text and
        // pointer to bring up.
        nextScene(Step::FileGreen);
        pointerSprite->setVisible(false);
        break;
    case Step::RivalAttacks:
        pointerSprite->setVisible(false);
        fileRivalSheep(0, 6, 0);
        runAction(after(1, [this] {
            clickTopSlot(0);
            nextScene(Step::FireGreen);
        }));
        break;
    case Step::FireGreen:
    case Step::FirePurple: offerSlot(); break;
    case Step::PraiseDefence: showPraise(3); break;
    case Step::RivalFillsSlots:
        fileRivalSheep(8, 10, 0);
        // Three of these nine tags have gone to grey sheep, which the slot drops. It is still the fuller one.
        fileRivalSheep(11, 19, 1);
        runAction(stepAfter(1, Step::TapBubble));
        break;
    case Step::TapBubble:
        // The bubble's tag is known only once it is made, so sheepToTap() cannot supply it.
        targetSheepTag = makeBottomSheep(heroBubble(SheepKind::Ninja)).tag();
        pointerSprite->setVisible(true);
        break;
    // realEndGame() leads here through showMenuView(), 7 seconds after the result banners.
    case Step::Complete: completeTutorial(); break;
    default: break;
    }
}

void GameTutoScene::clickedButtonAtIndex(ToastBox& box, int /*index*/) {
    if (box.name() == "tuto4") {
        menuCloseCallback();
        return;
    }
    Util::playEffect("snd_confirm2.mp3");
    instructionPanel->setScale(0.7f);
    instructionPanel->runAction(scaleTo(0.3f, 1, Ease::BackOut));
    if (box.name() == "first") {
        nextScene(Step::FileRedAndYellow);
    } else if (box.name() == "tuto3") {
        showLesson(4);
        nextScene(Step::RivalFillsSlots);
    } else {
        showLesson(box.name() == "tuto1" ? 2 : 3);
        pointerSprite->setVisible(true);
    }
}

// Only builds the action: nothing happens until a caller runs it, alone or within a sequence as in
// shotEnd().
ActionPtr GameTutoScene::stepAfter(float seconds, Step step) {
    return after(seconds, [this, step] { nextScene(step); });
}

/// A quick player can get ahead of the pipe.
void GameTutoScene::waitForSheep(int tag) {
    // Restarts the same step every half second until the sheep is there. Meanwhile targetSheepTag
    // is noTag.
    if (!bottom.pile->find(tag)) {
        runAction(stepAfter(0.5f, tutorialStep));
        return;
    }
    targetSheepTag = tag;
    pointerSprite->setVisible(true);
}

// Needs tutorialStep to be a firing step, since slotToFire() is empty for others and is
// dereferenced unchecked.
void GameTutoScene::offerSlot() {
    Slot& slot = bottom.slot(*slotToFire(tutorialStep));
    slot.setFireable(true);
    pointerSprite->setPosition(slot.position());
    pointerSprite->setVisible(true);
}

void GameTutoScene::dropGreySheep() {
    // One sheep now and two more at short intervals make three, which must get tags 18 to 20 for
    // PopGrey and the two steps after it.
    spawnBottomSheep(SpawnCode::Damage);
    runAction(dropSheep(bottom, SpawnCode::Damage, greySheepCount - 1, 0.05f));
}

/// Two bursts fall due at once, which bring the sheep of the lessons to come.
void GameTutoScene::hurryPipe() { bottom.spawnTime = 2 * bottom.spawnInterval; }

// Includes `last`: 0 to 6 files seven sheep. Tags not in the top pile are skipped.
void GameTutoScene::fileRivalSheep(std::size_t first, std::size_t last, int slot) {
    for (std::size_t index = first; index <= last; ++index) {
        if (Sheep* sheep = top.pile->find(tutorialTargets.at(index)))
            showTopEmitter(*sheep, slot);
    }
}

void GameTutoScene::showMenuView() { nextScene(Step::Complete); }

void GameTutoScene::completeTutorial() {
    ToastBox& dialog = showDialog("tuto4", "good_4", "confirm");
    setRibbon(dialog, "COMPLETE");
    dialog.add(Sprite::fromFrame("img_game_shine.png"), {.at = dialog.box().position(), .scale = 2, .z = 1})
        ->runAction(spinForever(5));
    Util::resumeBackgroundMusic();
    // Stored as the dialog opens, so it does not depend on the button being pressed.
    settings().setBool("isTutorial", true);
    settings().flush();
}

} // namespace flockbash
