// Each frame of a run: the clock, the speed, the road, the coins and the check points.

#include "run/GameRunScene.h"

#include "common/Motions.h"

namespace flockbash {

namespace {

/// In points of road a second: the hero's stroll when all speed is gone.
constexpr float walkingSpeed = 100;

} // namespace

// The pile keeps moving at a check point, while the clock and the road stand still. Otherwise the
// clock goes first, then the road, and the check point is tested last, against the distance just
// covered.
void GameRunScene::update(float seconds) {
    pile->step(seconds);
    if (state_.isCheckPoint)
        return;
    const bool isBoosting = state_.useItem[run::Booster];
    if (!state_.isIdle && !isBoosting)
        countDown(seconds);

    const float step = advance(seconds);
    roadNode->scroll(step, state_.distance);
    // This also guards the table below: with all 20 check points passed the index is 20, one past
    // the last entry.
    const bool hasCheckPointAhead = state_.checkPointIndex < run::checkPointCount;
    if (roadNode->pickUpCoin(hasCheckPointAhead))
        collectCoin();

    // `isIdle` is read again because countDown may have ended the run in this very frame.
    if (state_.isIdle || !hasCheckPointAhead ||
        state_.distance < static_cast<float>(run::checkPointTable[state_.checkPointIndex]))
        return;
    // A boosted hero does not stop: the check point is counted as passed at once, with no rest and
    // no time added.
    if (isBoosting)
        endCheckPoint();
    else
        stopAtCheckPoint();
}

void GameRunScene::countDown(float seconds) {
    state_.timeLeft -= seconds;
    hud->showTime(state_.timeLeft);
    if (state_.timeLeft <= 0) {
        endGame();
    } else if (state_.warnTime == static_cast<int>(state_.timeLeft)) {
        // The fraction is cut off, so a warnTime of 2 matches as soon as less than 3 seconds are
        // left. Clearing it keeps the blink from being started again in each frame of that second.
        state_.warnTime.reset();
        warnLayer->runAction(warningBlink(150, 0.5f));
    }
}

void GameRunScene::stopWarning() {
    warnLayer->stopAllActions();
    // Stopping the blink midway would leave the layer tinted.
    warnLayer->setOpacity(0);
}

/// Returns the points of road covered. A running hero covers its speed in each frame, however long that is.
float GameRunScene::advance(float seconds) {
    const bool isWalking = state_.speed == 0 && !state_.isIdle;
    // At 60 frames a second a walk covers about 1.7 points a frame, while a speed of 10 covers 10
    // points, or 0.05 metres. Before the run opens, a speed of 0 gives no step at all.
    const float step = isWalking ? walkingSpeed * seconds : state_.speed;
    state_.distance += step / run::pointsPerMetre;
    hud->showDistance(state_.distance);
    if (!isWalking) {
        roadNode->hero.keepPace(state_.speed);
        if (!state_.useItem[run::Booster])
            slowDown(seconds);
        hud->showSpeedBar(state_.speed);
    }
    return step;
}

void GameRunScene::slowDown(float seconds) {
    state_.speed = run::decayedSpeed(state_.speed, seconds);
    if (state_.speed > 0) {
        hud->showMilesPerHour(run::milesPerHour(state_.speed));
    } else if (!state_.isIdle) {
        // Reached once, as the speed runs out: from the next frame the hero walks and advance no
        // longer calls this. It matches the 1 that milesPerHour gives just above the cut-off.
        hud->showMilesPerHour(1);
    } else if (state_.isFinish) {
        finish(Finish::Decayed);
    } else if (state_.comboCount > 0 && !state_.isStand) {
        // With the clock stopped this branch would come round in every frame at speed 0, so the
        // flag lets the hero stop only once.
        state_.isStand = true;
        hud->showMilesPerHour(0);
        roadNode->hero.stand();
    }
}

void GameRunScene::collectCoin() {
    if (!state_.isGoldSound) {
        state_.isGoldSound = true;
        Util::playEffect("snd_clickgold.mp3");
        runAction(after(0.2f, [this] { endIsGoldSound(); }));
    }
    // Coins picked up within 0.2 seconds share one sound, but each is counted. The coin that flies
    // up afterwards is only for show.
    countGold();
    add(Sprite::fromFrame("img_gold.png"), {.at = {190, 647}, .z = 7})
        ->runAction(sequence(moveTo(1, {494, 991.5f}, Ease::ExponentialOut), fadeAway(0.3f)));
}

void GameRunScene::countGold() { hud->showGold(++state_.runGold); }

void GameRunScene::endIsGoldSound() { state_.isGoldSound = false; }

void GameRunScene::stopAtCheckPoint() {
    state_.isCheckPoint = true;
    pauseButton->pause();
    for (const Ref<Node>& effect : effectLayer->children())
        effect->pause();
    // Auto-collecting is not started while a wave is changing or a collection is already running.
    if (!state_.isTapLock())
        countBottomBrain();
    roadNode->hero.eat();
    stopWarning();

    const int time = run::timeAfterCheckPoint(state_.timeLeft, state_.useItem[run::ExtraTime]);
    // The readout needs both the old time and the new one, so it is told before timeLeft is
    // overwritten.
    hud->refillTime(state_.timeLeft, time);
    state_.timeLeft = static_cast<float>(time);
    roadNode->restAt(state_.checkPointIndex, [this] { endCheckPoint(); });
}

void GameRunScene::endCheckPoint() {
    // The road needs the index of the check point being left, so the index rises only afterwards.
    roadNode->leave(state_.checkPointIndex);
    hud->showTarget(++state_.checkPointIndex);
    state_.isCheckPoint = false;
    pauseButton->resume();
    for (const Ref<Node>& effect : effectLayer->children())
        effect->resume();
    roadNode->hero.walk();
}

} // namespace flockbash
