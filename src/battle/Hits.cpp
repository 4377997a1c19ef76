// A fire lands on the foe's meter.

#include "battle/GameScene.h"
#include "common/Effects.h"
#include "common/Motions.h"
#include "platform/Format.h"
#include "platform/Random.h"

#include <utility>

namespace flockbash {

namespace {

/// Uses up the side's claim to a wild sheep, if it has one: once for each danger level, the worse first.
bool claimRescue(Side& own) {
    for (int level = dangerLevel(own.mental); level > 0; --level) {
        if (!std::exchange(own.rescued.at(static_cast<std::size_t>(level - 1)), true))
            return true;
    }
    return false;
}

} // namespace

ActionPtr GameScene::hitWith(Side& own, Fire& fire) {
    return call([this, &own, &fire] { realAttack(own, fire); });
}

void GameScene::realAttack(Side& own, Fire& fire) {
    Side& target = foe(own);
    const int power = fire.tag();
    if (isStop) {
        removeFire(own, fire);
        return;
    }
    // A cancelled fire does not wait: the foe may have nothing left to defend against, and never send it on.
    if (target.isAttack && power > 0) {
        fire.setOpacity(heldBackMark);
        return;
    }
    target.stopShaking();
    if (power < 1) {
        removeFire(own, fire);
        return;
    }
    if (!own.isAttack)
        targetFrame->setVisible(false);
    showEndAttack(own, fire);

    const int damage = hitDamage(power, target.isShield);
    showHit(*own.effectLayer, fire.position(), damage);
    target.incomingDamage = std::max(target.incomingDamage - std::min(power, strongestHit), 0);
    if (power > strongestHit) {
        fire.setTag(power - strongestHit);
        fire.emitter.startSize = fireSize(fire.tag(), 0.5f);
        // Still marked, it would be sent on by every later defence, and hit ahead of its time.
        if (fire.opacity() == heldBackMark)
            fire.setOpacity(255);
        fire.runAction(sequence(delay(2.5f), hitWith(own, fire)));
    } else {
        removeFire(own, fire);
    }
    takeDamage(target, damage);
}

/// The praise for a fire's power, which faces the player that it hits.
void GameScene::showEndAttack(const Side& own, const Fire& fire) {
    own.effectLayer
        ->add(Sprite::fromFrame(formatted("img_combo%d.png", badgeIndex(fire.tag()))),
              {.at = fire.position(), .rotation = facing(opposite(own.half))})
        ->runAction(together(scaleTo(0.5f, 1.5f), sequence(delay(0.3f), fadeAway(0.2f))));
}

void GameScene::takeDamage(Side& target, int damage) {
    target.mental -= damage;
    if (const int level = dangerLevel(target.mental); level > target.dangerLayer->tag())
        showDanger(target, level);
    target.timers->runAction(
        dropSheep(target, SpawnCode::Damage, damageSheepCount(damage, target.pile->size()), 0.05f));
    if (claimRescue(target))
        makeSheep(target, wildSheep(colorAt(randomBelow(colorCount))));

    const int jolt = damage / 10 + 2;
    target.sideLayer->runAction(shake(jolt, static_cast<float>(jolt)));
    if (target.isShield)
        dropShield(target);
    target.meter->flash(damage / 50 + 1);
    refreshWinStatus();
    if (target.mental < 1)
        endGame();
}

void GameScene::dropShield(Side& target) {
    showHeroAttack(SheepKind::Shield, target, {80, 0}).setTimeScale(1.5f);
    target.isShield = false;
    target.shieldSprite->stopAllActions();
    target.shieldSprite->runAction(fadeAway(1));
}

void GameScene::removeFire(Side& own, Fire& fire) {
    std::erase(own.fires, &fire);
    fire.removeFromParent();
}

void GameScene::showDanger(Side& own, int level) {
    own.dangerLayer->setTag(level);
    own.dangerLayer->stopAllActions();
    if (level == 0)
        own.dangerLayer->setOpacity(0);
    else
        own.dangerLayer->runAction(level == 1 ? warningBlink(100, 2) : warningBlink(150, 0.5f));
}

void GameScene::refreshWinStatus() { markLeader(*bottom.meter, bottom.mental, *top.meter, top.mental); }

} // namespace flockbash
