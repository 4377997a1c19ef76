// From the second READY through the countdown to the opening of play, and the match clock.

#include "versus/GameMultiScene.h"

#include "common/Countdown.h"
#include "common/HelpPanel.h"
#include "common/Motions.h"
#include "common/NameLabels.h"
#include "core/Fonts.h"
#include "platform/Random.h"

namespace flockbash {

namespace {

/// The last seconds of a match, which are counted down in large figures.
constexpr int countedSeconds = 9;

// The figure shrinks for half a second and fades for another half, so it has gone by the time the
// next second's figure is added.
void showSecondsLeft(Node& sideLayer, int seconds) {
    sideLayer
        .add(Label::create(
                 std::to_string(seconds),
                 {.font = font::text, .size = 100, .color = color::red, .outline = {color::black, 5}}),
             {.at = {307, 256}, .scale = 1.5f, .opacity = 200, .z = 8})
        ->runAction(sequence(scaleTo(0.5f, 1), fadeAway(0.5f)));
}

} // namespace

void GameMultiScene::startGame() {
    botModeButton->setVisible(false);
    runAction(after(1, [this] { enterGame(); }));
}

void GameMultiScene::enterGame() {
    removePreGameMenus(*this);
    matchClock->parent()->setVisible(true);
    initGame();
}

void GameMultiScene::initGame() {
    Util::sendAnalastic("GameScene", modeName(mode), isTopAuto ? "PlayBot" : "PlayUser");
    GameScene::initGame();
    timeLeft = matchSeconds;
    timeLeftAcc = 0;
    // The clock fills up while the countdown runs. From the first counted second on, countSecond
    // sets it directly.
    matchClock->runAction(progressTo(3, 100));
    std::ranges::shuffle(sheepSequence, makeShuffler());

    // The computer's first step comes after the reset, so that it sees nothing of the last match.
    if (isTopAuto) {
        // The draw has to come first: countAI needs the pace it sets, and resetHeroButtons below
        // dereferences the two heroes it picks for the top side.
        drawComputer();
        countAI();
    }
    turnTopHalf(isTopAuto);
    showPlayerNames(*bottomSeat.winLabel, *topSeat.winLabel, isTopAuto);
    refreshWinStatus();
    for (Side* own : sides()) {
        seatOf(*own).bombTaps = 0;
        own->meter->show(own->mental);
        if (mode == PlayMode::Hero)
            resetHeroButtons(*own);
    }

    // Both halves show the doors, but only the bottom ones carry the callback, so play opens once.
    showCountdownDoors(*bottom.sideLayer, {.onOpen = [this] { openOnlineGame(); }});
    showCountdownDoors(*top.sideLayer, {.hasSound = false, .textRotation = isTopAuto ? 180.0f : 0.0f});
}

void GameMultiScene::openGame() {
    GameScene::openGame();
    if (mode == PlayMode::Classic)
        spawnPipeHero();
    // The first button is charged from the reset on. The second starts its 30 seconds here, so
    // that the countdown takes nothing off them.
    if (mode == PlayMode::Hero) {
        for (Side* own : sides())
            seatOf(*own).heroButtons[1]->charge(HeroButton::firstChargeSeconds);
    }
}

void GameMultiScene::update(float seconds) {
    GameScene::update(seconds);
    timeLeftAcc += seconds;
    if (timeLeftAcc >= 1) {
        // Subtracting, instead of setting to zero, keeps the remainder: at 1.02 the 0.02 counts
        // towards the next second and the clock doesn't drift. An update counts one second at
        // most; a longer backlog is worked off by the updates after it.
        timeLeftAcc -= 1;
        countSecond();
    }
}

void GameMultiScene::countSecond() {
    --timeLeft;
    matchClock->setPercentage(100 * static_cast<float>(timeLeft) / matchSeconds);
    // With 10 seconds left the hand still makes its plain half turn; 9 to 1 are counted aloud, and
    // 0 ends the match. A turn of 540 degrees leaves the hand pointing where one of 180 would.
    if (timeLeft > countedSeconds) {
        clockHand->runAction(rotateBy(0.2f, 180));
    } else if (timeLeft > 0) {
        clockHand->runAction(rotateBy(0.5f, 540));
        Util::playEffect("snd_count.mp3");
        for (Side* own : sides())
            showSecondsLeft(*own->sideLayer, timeLeft);
    } else {
        clockHand->add(Sprite::create(clockHand->frame()), {.at = {11.5f, 15.5f}})
            ->runAction(together(scaleTo(0.5f, 3), fadeAway(0.5f)));
        endGame();
    }
}

} // namespace flockbash
