// The course of a game: its start, its frame step and its end.

#include "battle/GameScene.h"

#include "core/Util.h"
#include "platform/Random.h"
#include "platform/actions/Actions.h"

namespace flockbash {

void GameScene::init() {
    textDictionary.load("game");
    initPlayScene();
    listenForTouches(TouchMode::AllAtOnce);
    buildCentre();
    buildHalf(bottom, [this](int slot) { menuClickBottomSlotCallback(slot); });
    buildHalf(top, [this](int slot) { menuClickTopSlotCallback(slot); });
    enemyGauge_ = bottom.gauge->add(
        Node::create(), {.at = {-270, 100}, .scale = 0.8f, .z = 2, .name = "enemy", .visible = false});
    enemyFace_.emplace(*enemyGauge_, 0);
    seedRandom();
}

void GameScene::initGame() {
    for (Side* own : sides())
        resetSide(*own);
    matchClock->setPercentage(0);
    clockHand->setRotation(0);
    Util::stopBackgroundMusic();
}

void GameScene::resetSide(Side& own) {
    clearHalf(own);
    // Assigns the SideState part alone, so the side keeps its nodes, such as the pile and the
    // slots.
    static_cast<SideState&>(own) = {};
    own.mental = own.maxMental;
    own.pile->clear();
    if (own.nextBox)
        own.nextBox->clear();
    for (Slot* slot : own.slots) {
        slot->reset();
        slot->setEnabled(!isComputer(own));
        // Slot tags count from 0: with a slotCount of 3, tags 0 to 2 show.
        slot->setVisible(slot->tag() < own.slotCount);
    }
}

void GameScene::openGame() {
    Util::playBackground("snd_back_play.mp3");
    isStop = false;
    scheduleUpdate();
    for (Side* own : sides()) {
        // Spawning is enabled after the start sheep, or runPipe would add its own among them. As
        // the sequence runs on timers, clearHalf calls it off.
        own->timers->runAction(sequence(dropSheep(*own, SpawnCode::Next, own->startSheep, 0.1f),
                                        call([own] { setEnableSpawn(*own); })));
    }
}

/// The first burst is due at once.
void GameScene::setEnableSpawn(Side& own) {
    own.spawnTime = own.spawnInterval;
    own.spawnEnabled = true;
}

void GameScene::stopGame() {
    isStop = true;
    unscheduleUpdate();
    stopAllActions();
    for (Side* own : sides()) {
        clearHalf(*own);
        // With no further frame to redraw it, the meter is left at the side's HP without a threat.
        own->meter->show(own->mental);
        for (Sheep* sheep : own->pile->sheep()) {
            sheep->setVisible(false);
            sheep->stopAllActions();
            sheep->label->stopAllActions();
        }
    }
}

/// Calls off whatever a side still has under way.
void GameScene::clearHalf(Side& own) {
    own.timers->stopAllActions();
    endHeroPowers(own);
    own.emitterNode->removeAllChildren();
    // removeFire has to take the fire out of own.fires, or this never ends.
    while (!own.fires.empty())
        removeFire(own, *own.fires.front());
    own.gauge->setVisible(false);
    own.gauge->face.removeBars();
    own.gauge->removeSparkle();
    targetFrame->setVisible(false);
    showDanger(own, 0);
    own.stopShaking();
}

void GameScene::update(float seconds) {
    constexpr int pileLimit = 19;
    if (isStop)
        return;
    stepPiles(seconds);
    for (Side* own : sides()) {
        // Only more than 19 is refused, so a pile of 19 still gets its twentieth sheep and one of
        // 20 waits.
        if (own->spawnEnabled)
            runPipe(*own, seconds, pileLimit, true);
    }
    redrawMeters();
}

void GameScene::stepPiles(float seconds) {
    for (Side* own : sides())
        own->pile->step(seconds);
}

/// Once the time is up, a sheep comes with every frame until the factory winds the time back.
void GameScene::runPipe(Side& own, float seconds, int limit, bool hasSound) {
    // The time stops growing once a sheep is due. A pile over the limit leaves it due, and the
    // sheep comes in the first frame with room.
    if (own.spawnTime < own.spawnInterval)
        own.spawnTime += seconds;
    if (own.spawnTime < own.spawnInterval || own.pile->size() > limit)
        return;
    if (hasSound)
        Util::playEffect("snd_spawn.mp3");
    makeSheep(own, SpawnCode::Next);
}

// A side's power is what its gauge is charging or, when that has no points to give, the damage it
// already has on its way. The bottom's therefore falls back on top.incomingDamage. Each meter is
// given the other side's power first and its own second.
void GameScene::redrawMeters() {
    const int bottomPower = bottom.gauge->chargingPoints().value_or(top.incomingDamage);
    const int topPower = top.gauge->chargingPoints().value_or(bottom.incomingDamage);
    top.meter->show(top.mental, threatShown(bottomPower, topPower));
    bottom.meter->show(bottom.mental, threatShown(topPower, bottomPower));
}

} // namespace flockbash
