// Each frame of a run: the clock, the speed, the road, the coins and the check points.

#include "run/GameRunScene.h"

#include "common/Motions.h"

namespace flockbash {

namespace {

/// In points of road a second: the hero's stroll when all speed is gone.
constexpr float walkingSpeed = 100;
constexpr float warningTime = 3;

} // namespace

void GameRunScene::update(float seconds) {
    pile_->step(seconds);
    if (state_.isCheckPoint)
        return;
    const bool isBoosting = state_.useItem[run::Booster];
    if (!state_.isIdle && !isBoosting)
        countDown(seconds);

    const float step = advance(seconds);
    road_->scroll(step, state_.distance);
    const bool hasCheckPointAhead = state_.checkPointIndex < run::checkPointCount;
    if (road_->pickUpCoin(hasCheckPointAhead))
        countGold();

    if (state_.isIdle || !hasCheckPointAhead ||
        state_.distance < static_cast<float>(run::checkPointTable[state_.checkPointIndex]))
        return;
    if (isBoosting)
        endCheckPoint();
    else
        stopAtCheckPoint();
}

void GameRunScene::countDown(float seconds) {
    state_.timeLeft -= seconds;
    hud_->showTime(state_.timeLeft);
    if (state_.timeLeft <= 0) {
        endGame();
    } else if (state_.timeLeft < warningTime && !state_.hasWarned) {
        state_.hasWarned = true;
        warnLayer_->runAction(warningBlink(150, 0.5f));
    }
}

void GameRunScene::stopWarning() {
    warnLayer_->stopAllActions();
    warnLayer_->setOpacity(0);
}

/// Returns the points of road covered. A running hero covers its speed in each frame, however long that is.
float GameRunScene::advance(float seconds) {
    const bool isWalking = state_.speed == 0 && !state_.isIdle;
    const float step = isWalking ? walkingSpeed * seconds : state_.speed;
    state_.distance += step / run::pointsPerMetre;
    hud_->showDistance(state_.distance);
    if (!isWalking) {
        road_->hero.keepPace(state_.speed);
        if (!state_.useItem[run::Booster])
            slowDown(seconds);
        hud_->showSpeedBar(state_.speed);
    }
    return step;
}

void GameRunScene::slowDown(float seconds) {
    state_.speed = run::decayedSpeed(state_.speed, seconds);
    if (state_.speed > 0) {
        hud_->showMilesPerHour(run::milesPerHour(state_.speed));
    } else if (!state_.isIdle) {
        hud_->showMilesPerHour(1);
    } else if (state_.isFinish) {
        finish(true);
    } else if (state_.comboCount > 0 && !state_.isStand) {
        state_.isStand = true;
        hud_->showMilesPerHour(0);
        road_->hero.stand();
    }
}

void GameRunScene::countGold() {
    if (!state_.isGoldSound) {
        state_.isGoldSound = true;
        Util::playEffect("snd_clickgold.mp3");
        runAction(after(0.2f, [this] { state_.isGoldSound = false; }));
    }
    hud_->showGold(++state_.runGold);
    add(Sprite::fromFrame("img_gold.png"), {.at = {190, 647}, .z = 7})
        ->runAction(sequence(moveTo(1, {494, 991.5f}, Ease::ExponentialOut), fadeAway(0.3f)));
}

void GameRunScene::stopAtCheckPoint() {
    state_.isCheckPoint = true;
    pauseButton->pause();
    for (const Ref<Node>& effect : effectLayer_->children())
        effect->pause();
    if (!state_.isTapLock())
        countBottomBrain();
    road_->hero.eat();
    stopWarning();

    const int time = run::timeAfterCheckPoint(state_.timeLeft, state_.useItem[run::ExtraTime]);
    hud_->refillTime(state_.timeLeft, time);
    state_.timeLeft = static_cast<float>(time);
    road_->restAt(state_.checkPointIndex, [this] { endCheckPoint(); });
}

void GameRunScene::endCheckPoint() {
    road_->leave(state_.checkPointIndex);
    hud_->showTarget(++state_.checkPointIndex);
    state_.isCheckPoint = false;
    pauseButton->resume();
    for (const Ref<Node>& effect : effectLayer_->children())
        effect->resume();
    road_->hero.walk();
}

} // namespace flockbash
