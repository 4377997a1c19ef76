// The end of a wave: the slots fly to the hero, the hero speeds up, and the next wave comes.
// What follows a wave's end runs on the pause button, which a check point holds still.

#include "run/GameRunScene.h"

#include "common/Effects.h"
#include "common/Motions.h"

namespace flockbash {

namespace {

constexpr int perfectGain = 12;
constexpr int failedGain = 8;

} // namespace

ActionPtr GameRunScene::pourWave() {
    return repeat(run::waveSize(state_.checkPointIndex),
                  sequence(call([this] { spawnBottomSheep(SpawnCode::Normal); }), delay(0.1f)));
}

void GameRunScene::endWaveIfJudged() {
    if (state_.isBottomAttack ||
        std::ranges::any_of(state_.waveColorCount, [](int count) { return count > 0; }))
        return;
    state_.isBottomAttack = true;
    for (int slot = 0; slot < colorCount; ++slot)
        clickBottomSlot(slot);

    const bool isPerfect = state_.isHeadTapped || pile->size() == headCount();
    state_.isHeadTapped = false;
    if (isPerfect)
        praiseWave();
    else
        failWave();
    const int gain = isPerfect ? perfectGain : failedGain;
    pauseButton->runAction(
        sequence(delay(1), sound("snd_damaged.mp3"), call([this, gain] { setDamage(gain); })));
    sendNextWave();
}

void GameRunScene::praiseWave() {
    Util::playEffect("snd_bash1.mp3");
    Util::playEffect("snd_attack.mp3");
    add(Label::create("PERFECT!", calloutStyle(80)), {.at = {-193, 300}, .z = 5})
        ->runAction(sequence(moveBy(0.5f, {500, 0}, Ease::BackOut), fadeAway(0.5f)));
}

void GameRunScene::failWave() {
    hud->hideCombo();
    state_.comboCount = 0;
    Util::playEffect("snd_combo0.mp3");
    for (Sheep* sheep : std::vector(pile->sheep())) {
        if (sheep->color == headColor)
            continue;
        sheep->label->runAction(fadeOut(0.5f));
        pile->remove(*sheep, fadeOut(0.5f));
    }
}

void GameRunScene::sendNextWave() {
    std::vector<ActionPtr> steps = actionList(delay(1));
    if (state_.useItem[run::ExtraTime] && --state_.headWaveCount < 1) {
        state_.headWaveCount = headWaveInterval;
        steps.push_back(call([this] { spawnBottomSheep(SpawnCode::Head); }));
    }
    steps.push_back(pourWave());
    steps.push_back(call([this] { endIsBottomAttack(); }));
    pauseButton->runAction(sequence(std::move(steps)));
}

/// Sends what a slot holds to the hero.
void GameRunScene::clickBottomSlot(int slot) {
    if (state_.slotSize[slot] == 0)
        return;
    state_.slotSize[slot] = 0;
    state_.slotNumber[slot] = 0;
    slotButtons[slot]->slotSprite->setVisible(false);
    attackFire->stopAllActions();

    ParticleSystem* fire =
        effectLayer->add(makeFlightSpark(colorAt(slot)), {.at = slotButtons[slot]->position()});
    fire->emitter.totalParticles = 20;
    fire->emitter.speed = 200;
    fire->emitter.endColor = whiteFire;
    fire->runAction(sequence(moveTo(1, heroTarget, Ease::ExponentialIn),
                             call([this, fire] { bottomRealAttack(*fire); })));
    if (state_.isCheckPoint)
        fire->pause();
}

/// A fire has reached the hero.
void GameRunScene::bottomRealAttack(Node& fire) {
    showHitBurst(*effectLayer, fire.position(), 500, 30);
    roadNode->hero.cheer();
    const bool isFinal = fire.opacity() == finalFireOpacity;
    if (isFinal)
        setDamage(fire.tag());
    if (isFinal || (state_.isIdle && state_.comboCount == 0))
        hurryToFinish();
    fire.removeFromParent();
}

void GameRunScene::setDamage(int gain) {
    state_.speed += static_cast<float>(gain);
    state_.isStand = false;
}

void GameRunScene::endIsBottomAttack() {
    state_.isBottomAttack = false;
    if (state_.isIdle) {
        showLastAttack();
    } else {
        // The tail of an auto-collect can leave a slot that the whole new wave is too low for.
        endWaveIfJudged();
    }
}

} // namespace flockbash
