// After a round: each row is paid stream by stream into its gauge, and the sum is fired at the meter.

#include "stream/GameStreamScene.h"

#include "common/Effects.h"
#include "platform/Random.h"
#include "platform/actions/Actions.h"

#include <utility>

namespace flockbash {

/// Clears and pays the longest stream that is left, or releases the sum once the row is empty.
void GameStreamScene::startAttack(Side& side) {
    const stream::Run run = side.board->checkStream();
    side.board->setSlotsEnabled(isHuman(side));
    if (run.length == 0) {
        releaseAttack(side);
        return;
    }
    for (int slot = run.first; run.holds(slot); ++slot)
        side.board->slots[slot]->clear();
    payStream(side, run);
}

void GameStreamScene::payStream(Side& side, stream::Run run) {
    AttackGauge& gauge = *side.board->gauge;
    side.attackSound = Util::playEffect("snd_attack.mp3");
    side.charge += stream::streamPoints(run, bonusSlot);
    if (side.isAttack) {
        gauge.fillOnTo(side.charge);
        return;
    }
    side.isAttack = true;
    side.roundFire = side.effectLayer->add(makeAttackFire(side.half));
    gauge.setVisible(true);
    gauge.makeAttackBar(0, side.charge);
    gauge.addSparkle();
    showAttackEmitter(side);
    Util::playEffect("snd_combo0.mp3");
}

/// A gauge has stopped filling. It stands for a second before its side goes on.
void GameStreamScene::runActionByAction(std::function<void()> onEndAttack) {
    runAction(after(1, std::move(onEndAttack)));
}

void GameStreamScene::endAttack(Side& side) {
    if (side.isAttack)
        startAttack(side);
}

void GameStreamScene::showAttackEmitter(const Side& side) {
    throwFireball(*bottom.effectLayer, side.half, AttackGauge::home.x, meterTarget(side.half));
}

void GameStreamScene::releaseAttack(Side& side) {
    side.isAttack = false;
    side.board->gauge->removeSparkle();
    side.board->gauge->setVisible(false);
    Util::stopEffect(side.attackSound);

    const int sum = std::exchange(side.charge, 0);
    ParticleSystem& fire = *side.roundFire;
    fire.emitter.startSize = fireSize(sum, 0.2f);
    fire.setTag(sum);
    fire.setVisible(true);
    fire.runAction(
        sequence(moveTo(0, meterTarget(side.half)), call([this, &side, &fire] { realAttack(side, fire); })));
}

/// The fire, tagged with the round's sum, has reached its own side's meter.
void GameStreamScene::realAttack(Side& side, Node& fire) {
    const int sum = fire.tag();
    fire.removeFromParent();
    side.point += sum;
    showHit(*side.effectLayer, meterTarget(side.half), sum);
    side.meterBack->flash(3);
    nextRound();
}

void GameStreamScene::nextRound() {
    if (!reportSide())
        return;
    refreshWinStatus();
    if (currentRound == stream::roundCount) {
        runAction(after(1, [this] { endGame(); }));
        return;
    }

    const bool isFinal = currentRound == stream::roundCount - 1;
    for (Side* side : sides())
        side->board->announceRound(isFinal ? "FINAL\nROUND" : "ROUND\n2");
    if (isFinal) {
        bonusSlot = randomBelow(stream::slotCount);
        for (Side* side : sides())
            side->board->showBonus(*bonusSlot);
        Util::playEffect("snd_click.mp3");
    }
    nextDeal();
}

void GameStreamScene::refreshWinStatus() {
    markLeader(*bottom.meterBack, bottom.point, *top.meterBack, top.point);
}

void GameStreamScene::update(float /*seconds*/) {
    for (Side* side : sides())
        side->meterBack->show(side->point + side->board->gauge->chargingPoints().value_or(0));
}

} // namespace flockbash
