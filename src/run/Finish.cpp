// From time-up back to the hero panel: the head sheep left over, the last attack and the finish.

#include "run/GameRunScene.h"

#include "common/Effects.h"
#include "common/Motions.h"
#include "platform/Random.h"
#include "platform/actions/Scheduler.h"
#include "platform/host/HostBridge.h"
#include "platform/storage/Settings.h"

namespace flockbash {

namespace {

constexpr Vec2 chargePosition{307, 300};
constexpr int endAttackTag = 5158;

} // namespace

void GameRunScene::endGame() {
    state_.isIdle = true;
    roadNode->hideHouses();
    stopWarning();
    hud->hideTarget();
    roadNode->hero.startle(state_.speed != 0);
    runAction(after(1, [this] { showLastAttack(); }));
}

/// Takes the next step towards the finish. It is called a second after time-up, and again whenever an
/// auto-collect or a wave's end has run out, so whatever has to wait for one of those can simply return.
void GameRunScene::showLastAttack() {
    if (state_.isLastAttackSpent || state_.isBottomBrain)
        return;
    if (headCount() > 0) {
        if (!state_.isBottomAttack)
            spendHeadSheep();
    } else if (state_.comboCount > 0) {
        announceLastAttack();
    } else if (state_.speed != 0) {
        state_.isFinish = true;
    } else {
        finish(Finish::Immediate);
    }
}

void GameRunScene::spendHeadSheep() {
    // After a failed wave the run may be hurrying to its end, but this earns a new combo to be spent.
    state_.isFinish = false;
    scheduler().setTimeScale(1);
    pile->remove(**std::ranges::find(pile->sheep(), headColor, &Sheep::color));
    countBottomBrain();
}

void GameRunScene::announceLastAttack() {
    state_.isLastAttackSpent = true;
    add(Label::create("LAST COMBO ATTACK!", calloutStyle(50)),
        {.at = {-293, 300}, .z = 5, .name = "lastCombo"})
        ->runAction(sequence(delay(1), moveBy(0.5f, {600, 0}, Ease::BackOut),
                             after(1.5f, [this] { showLastComboAttack(); }), removeSelf()));
}

void GameRunScene::showLastComboAttack() {
    finalFire = effectLayer->add(ParticleSystem::create(ParticleSystem::Preset::Sun, "fire.png"),
                                 {.at = chargePosition, .visible = false});
    finalFire->emitter.totalParticles = 200;
    finalFire->emitter.life = 0.5f;
    if (!state_.useItem[run::Leader])
        finalFire->emitter.startColor = whiteFire;

    attackBar->setVisible(true);
    attackBar->makeAttackBar(0, state_.comboCount);
    attackSoundId = Util::playEffect("snd_attack.mp3");
    attackBar->addSparkle();
    attackBar->runAction(forever(sequence(call([this] { showAttackEmitter(); }), delay(0.5f))));
}

/// One fireball from the combo count into the gauge.
void GameRunScene::showAttackEmitter() {
    ParticleSystem* fireball = effectLayer->add(makeFlame(Half::Bottom, 50, 70), {.at = comboPosition});
    throwAlongCurve(*fireball, 456, 356, chargePosition);
    fireball->emitter.speed = 200;
    fireball->emitter.startColor = shadesOf(colorAt(randomBelow(colorCount + 1))).spark;
    fireball->emitter.endColor = whiteFire;
}

/// The gauge has filled, and stays in view for a second.
void GameRunScene::runActionByAction() {
    runAction(after(1, [this] { endBottomAttack(); }), endAttackTag);
}

void GameRunScene::endBottomAttack() {
    attackBar->removeSparkle();
    bottomAttack();
}

/// Sends the gauge's fire to the hero.
void GameRunScene::bottomAttack() {
    Util::stopEffect(attackSoundId);
    for (const Ref<Node>& effect :
         std::vector(effectLayer->children().begin(), effectLayer->children().end())) {
        if (effect.get() != finalFire.get())
            effect->removeFromParent();
    }
    attackBar->stopAllActions();
    attackBar->setVisible(false);

    const int gain = run::lastAttackValue(state_.comboCount);
    finalFire->emitter.startSize = fireSize(gain, 0.2f);
    finalFire->setVisible(true);
    finalFire->setTag(gain);
    finalFire->setOpacity(finalFireOpacity);
    finalFire->runAction(sequence(moveTo(0, heroTarget), call([this] { bottomRealAttack(*finalFire); })));
}

/// Nothing is left to play for, so the hero runs its speed out in half the time.
void GameRunScene::hurryToFinish() {
    state_.isFinish = true;
    scheduler().setTimeScale(2);
}

void GameRunScene::finish(Finish kind) {
    state_.isLastAttackSpent = true;
    unscheduleUpdate();
    scheduler().setTimeScale(1);
    // The rest of a wave that is still coming has no run to come to.
    pauseButton->stopAllActions();
    hud->showMilesPerHour(0);
    roadNode->hero.stand();

    const int score = static_cast<int>(state_.distance);
    const bool isBest = score > settings().getInt("bestDist");
    if (isBest || kind == Finish::Decayed)
        sendBestRank(score);
    if (isBest) {
        settings().setInt("bestDist", score);
        settings().flush();
    }
    runAction(after(3, [this] { resetGame(); }));
}

void GameRunScene::sendBestRank(int score) {
    HostBridge::removeHandlerGroup("BestRankSelectors");
    HostBridge::addHandler("BestRankSelectors", "sendBestRank", *this);
    HostBridge::sendMessage("sendBestRank", {{"score", std::to_string(score)}});
}

void GameRunScene::resetGame() {
    scheduler().setTimeScale(1);
    util().addGold(state_.runGold);
    hud->showTime(run::fullClock);
    roadNode->rewind();
    showBottomMenuView();
}

} // namespace flockbash
