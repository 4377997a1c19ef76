// What the pre-game menus' controls do: DIFFICULTY, READY and the computer toggle.

#include "versus/GameMultiScene.h"

#include "common/NameLabels.h"
#include "platform/actions/Actions.h"
#include "versus/Rules.h"

namespace flockbash {

namespace {

/// Empties the meter, and fills its tiers one after the other within half a second.
void previewMeter(Meter& meter, int maxMental) {
    const auto upperPoints = static_cast<float>(maxMental - 200);
    const float upperSeconds = 0.0625f * upperPoints / 100;
    const float lowerSeconds = 0.5f - upperSeconds;
    for (ProgressTimer* bar : meter.hpBars) {
        bar->stopAllActions();
        bar->setPercentage(0);
    }
    meter.hpBars[0]->runAction(progressTo(lowerSeconds, 100));
    meter.hpBars[1]->runAction(sequence(delay(lowerSeconds), progressTo(upperSeconds, upperPoints / 2)));
}

} // namespace

/// Unlike the bottom box, the top one ignores a tap on the level that it has.
void GameMultiScene::menuTopAddMentalCallback(MenuItem& sender) {
    if (mode == PlayMode::Hero || sender.tag() != topSeat.difficultyBox->level())
        chooseLevel(top, sender);
}

void GameMultiScene::chooseLevel(Side& own, MenuItem& sender) {
    int level = sender.tag();
    if (mode == PlayMode::Hero) {
        level = (level + 1) % versus::levelCount;
        sender.setTag(level);
        sender.childByName<Label>("text")->setText(std::to_string(level + 1));
    } else {
        seatOf(own).difficultyBox->selectLevel(level);
    }
    own.maxMental = versus::maxMentalAt(level);
    previewMeter(*own.meter, own.maxMental);
    Util::playEffect("snd_confirm.mp3");
}

void GameMultiScene::declareReady(Side& own) {
    Util::playEffect("snd_confirm2.mp3");
    own.isReady = true;
    setWaiting(*own.readyButton, true);
    lockChoices(own, true);
    if (foe(own).isReady)
        startGame();
}

/// Locks the side's DIFFICULTY and dims the heroes that it has not picked, or undoes that.
void GameMultiScene::lockChoices(Side& own, bool isLocked) {
    if (mode != PlayMode::Hero) {
        for (MyMenuItem* button : seatOf(own).difficultyBox->levelButtons)
            setLocked(*button, isLocked);
        return;
    }
    setLocked(*seatOf(own).mentalButton, isLocked);
    for (HeroTile* tile : own.heroPicker->panel.grid.tiles)
        tile->icon->setOpacity(isLocked && !own.heroPick.contains(tile->kind) ? dimmed : 255);
}

void GameMultiScene::menuBotModeCallback() {
    Util::playEffect("snd_confirm.mp3");
    setTopAuto(!isTopAuto);
}

void GameMultiScene::setTopAuto(bool isOn) {
    isTopAuto = isOn;
    if (isOn)
        handTopToComputer();
    else
        handTopToPerson();
    lockChoices(top, isOn);
    if (top.heroPicker)
        top.heroPicker->panel.grid.menu->setEnabled(!isOn);
    topSeat.helpButton->setEnabled(!isOn);
    botModeButton->showOn(isOn);
    faceTopLabel(*topSeat.winLabel, isOn);
}

/// The computer counts as ready, and draws its heroes when the match starts.
void GameMultiScene::handTopToComputer() {
    top.isReady = true;
    top.readyButton->setText("READY");
    top.readyButton->setEnabled(false);
    if (top.heroPicker) {
        for (HeroTile* tile : top.heroPicker->panel.grid.tiles) {
            if (top.heroPick.contains(tile->kind))
                menuTopHeroCallback(*tile);
        }
    }

    // The bottom player was waiting for a person, and gets to choose again.
    if (bottom.isReady) {
        bottom.isReady = false;
        setWaiting(*bottom.readyButton, false);
        lockChoices(bottom, false);
    }
}

void GameMultiScene::handTopToPerson() {
    top.isReady = false;
    // In HERO it takes two new picks to free READY.
    setLocked(*top.readyButton, mode == PlayMode::Hero);
}

} // namespace flockbash
