// From the countdown to the end of each round: the two belts get their boxes in step.

#include "stream/GameStreamScene.h"

#include "common/NameLabels.h"
#include "platform/Random.h"
#include "platform/actions/Actions.h"

namespace flockbash {

void GameStreamScene::initGame() {
    const stream::Deal deal = stream::dealGame(makeShuffler());
    bottom.sequence = deal.bottomSequence;
    top.sequence = deal.topSequence;
    roundColors = deal.roundColors;
    dealIndex = 0;
    currentRound = 0;
    boxesLeft = stream::slotCount;
    bonusSlot.reset();

    Util::stopBackgroundMusic();
    for (Side* side : sides())
        resetSide(*side);
    showPlayerNames(*bottom.nameLabel, *top.nameLabel, isTopAuto);
    refreshWinStatus();
    Util::sendAnalastic("GameScene", "Stream", isTopAuto ? "PlayBot" : "PlayUser");

    bottom.board->showCountdown(true);
    if (!isTopAuto)
        top.board->showCountdown(false);
    runAction(after(5, [this] { openGame(); }));
}

/// The slots need no emptying: paying the last round has done that.
void GameStreamScene::resetSide(Side& side) {
    side.isReady = false;
    side.point = 0;
    side.meterBack->show(0);
    side.board->setSlotsEnabled(isHuman(side));
    side.board->roundLabel->setVisible(isHuman(side));
    side.board->boxCountLabel->setVisible(isHuman(side));
}

void GameStreamScene::openGame() {
    Util::playBackground("snd_back_play.mp3");
    scheduleUpdate();
    --boxesLeft;
    for (Side* side : sides()) {
        side->board->announceRound("ROUND\n1");
        Label* count = side->board->boxCountLabel;
        count->setText(std::to_string(boxesLeft));
        count->setOpacity(0);
        count->runAction(sequence(delay(0.5f), fadeIn(0.5f)));
    }
    dealBoxes();
}

void GameStreamScene::dealBoxes() {
    makeBottomSheep();
    makeTopSheep();
}

/// The computer's slots are disabled, so it gets no markers, and its box waits at the belt's end.
void GameStreamScene::makeSheep(Side& side) {
    side.box = side.board->addBox(side.sequence[dealIndex], roundColors[currentRound], side.beltTime(),
                                  [this, &side] { setEmptyBox(side); });
    side.box->setTag(dealIndex);
    side.board->showMarkers();
}

/// Counts one side as done. True when that makes both.
bool GameStreamScene::reportSide() {
    spawnHandshake = (spawnHandshake + 1) % 2;
    return spawnHandshake == 0;
}

/// A side has placed its box.
void GameStreamScene::setEnableSpawn() {
    if (!reportSide())
        return;
    if (boxesLeft == 0) {
        endRound();
        return;
    }
    ++dealIndex;
    nextDeal();
}

/// Deals the boxes at dealIndex, in a second.
void GameStreamScene::nextDeal() {
    --boxesLeft;
    for (Side* side : sides()) {
        Label* count = side->board->boxCountLabel;
        const auto showCount = [count, text = std::to_string(boxesLeft)] { count->setText(text); };
        count->runAction(sequence(after(1, showCount), fadeOut(0), fadeIn(0.2f)));
    }
    runAction(after(1, [this] { dealBoxes(); }));
}

void GameStreamScene::endRound() {
    ++currentRound;
    dealIndex = currentRound * stream::blockSize;
    boxesLeft = stream::slotCount;
    for (Side* side : sides())
        side->board->boxCountLabel->setText("");
    runAction(after(1, [this] {
        startBottomAttack();
        startTopAttack();
    }));
}

} // namespace flockbash
