// From firing a slot to releasing the combo's fire, which defends first if it must.

#include "battle/GameScene.h"
#include "battle/Lettering.h"
#include "common/Effects.h"
#include "common/Motions.h"
#include "core/Util.h"

#include <utility>

namespace flockbash {

// The checks and the stats belong to the button alone: clickBottomSlot and clickTopSlot go
// straight to fireSlot and get neither.
void GameScene::menuClickSlotCallback(Side& own, int slot) {
    const int sheep = own.slot(slot).held().size;
    if (isPause || isStop || sheep == 0)
        return;
    ++own.stats.attacks;
    own.stats.largestSlot = std::max(own.stats.largestSlot, sheep);
    fireSlot(own, slot);
}

void GameScene::fireSlot(Side& own, int slot) {
    Slot& fired = own.slot(slot);
    const int power = fired.power();
    // The auto-play's plan rests on what the slots held before this one was fired. Emptied, it
    // makes countBrain plan anew.
    own.brainQueue.clear();
    addPower(own, power);
    if (own.isAttack) {
        extendCombo(own);
    } else {
        // The frame marks the foe only when there is nothing to defend against: no combo charging
        // opposite and no damage on its way.
        if (!foe(own).isAttack && own.incomingDamage == 0)
            aimAt(foe(own));
        else
            targetFrame->setVisible(false);
        startCombo(own, *own.effectLayer->add(makeAttackFire(own.half)));
        Util::playEffect("snd_combo0.mp3");
    }
    if (fired.isBoosted())
        showHeroAttack(SheepKind::Hulk, own, own.gauge->position());
    fired.drain(power);
}

void GameScene::addPower(Side& own, int power) {
    own.pendingPowers.push_back(power);
    own.attackSound = Util::playEffect("snd_attack.mp3");
}

void GameScene::startCombo(Side& own, Fire& fire) {
    fire.setName(std::to_string(own.fireCounter++));
    own.fire = &fire;
    own.fires.push_back(&fire);
    own.isAttack = true;

    own.gauge->setVisible(true);
    own.gauge->makeAttackBar(0, own.charge());
    own.gauge->addSparkle();
    // Settled once, as the combo starts, and it steers just the fireballs. Whether the released
    // fire defends is decided in attack, by incomingDamage.
    const bool isThreatened = std::ranges::any_of(own.meter->damageBars, &ProgressTimer::percentage);
    own.emitterKind = isThreatened ? EmitterKind::Defence : EmitterKind::Attack;
    showAttackEmitter(own);
}

void GameScene::extendCombo(Side& own) {
    // The layer carries bottomFightAnimation's delayed bottomFightResult, whose power was fixed
    // before this slot was added.
    own.gauge->removeChildByName("resultLayer");
    // Stops the one-second countdown, so that the combo is not released while the gauge fills
    // further. runActionByAction starts it again.
    own.stopTimer(Timer::ComboEnd);
    own.gauge->fillOnTo(own.charge());
}

/// The gauge has filled: there is a second left to add another slot.
void GameScene::runActionByAction(Side& own) {
    if (own.releasesByItself)
        own.restartTimer(Timer::ComboEnd, 1, [this, &own] { endAttack(own); });
}

void GameScene::showAttackEmitter(Side& own) {
    const Half target = own.emitterKind == EmitterKind::Defence ? own.half : opposite(own.half);
    throwFireball(*bottom.effectLayer, own.half, own.gauge->x(), meterTarget(target));
}

void GameScene::aimAt(const Side& target) {
    targetFrame->setPosition(onScreen(target.half, {135, screenCentre.y}));
    targetFrame->setVisible(true);
}

void GameScene::endAttack(Side& own) {
    // Clearing the flag here makes a second call do nothing; attack itself has no such check.
    if (!std::exchange(own.isAttack, false))
        return;
    own.gauge->removeSparkle();
    attack(own);
}

void GameScene::attack(Side& own) {
    targetFrame->setVisible(false);
    Util::stopEffect(own.attackSound);
    own.gauge->setVisible(false);

    const int total = own.charge();
    own.pendingPowers.clear();
    own.stats.totalPower += total;
    own.stats.strongestCombo = std::max(own.stats.strongestCombo, total);

    Fire& fire = *own.fire;
    fire.emitter.startSize = fireSize(total, 0.2f);
    fire.setVisible(true);
    // From here the tag is the fire's remaining power. Being visible with a tag above 0 is what
    // makes the foe's defenseAttack count it as incoming.
    fire.setTag(total);
    if (own.incomingDamage < 1) {
        if (!own.isTop())
            fire.setOpacity(0);
        fire.runAction(sequence(moveTo(0, meterTarget(opposite(own.half))), hitWith(own, fire)));
        // Booked now and not at the hit, so that a foe who releases before then defends.
        foe(own).incomingDamage += total;
    } else {
        // defenseAttack runs first. Its 0.2 s delays match the 0.2 s flight to the own meter, so
        // what they hold back falls due as the fire arrives.
        fire.runAction(sequence(call([this, &own, &fire] { defenseAttack(own, fire); }),
                                moveTo(0.2f, meterTarget(own.half), Ease::ExponentialOut)));
    }
}

void GameScene::defenseAttack(Side& own, Fire& fire) {
    Side& enemy = foe(own);
    // The two lists share their indices, by which firesMet[i] becomes the new power of
    // incoming[i]. A fire already cancelled has tag 0 and is passed over.
    std::vector<Fire*> incoming;
    std::vector<int> powers;
    for (Fire* enemyFire : enemy.fires) {
        if (enemyFire->isVisible() && enemyFire->tag() > 0) {
            incoming.push_back(enemyFire);
            powers.push_back(enemyFire->tag());
        }
    }
    const int power = fire.tag();
    const Defence defence = defend(power, powers);
    for (std::size_t index = 0; index < defence.firesMet.size(); ++index)
        weakenFire(own, *incoming[index], defence.firesMet[index]);
    for (Fire* enemyFire : enemy.fires) {
        if (enemyFire->opacity() == heldBackMark)
            enemyFire->runAction(sequence(delay(0.2f), hitWith(enemy, *enemyFire)));
    }

    fire.setTag(defence.powerLeft);
    if (defence.powerLeft == 0) {
        std::erase(own.fires, &fire);
        fire.runAction(sequence(delay(0.2f), removeSelf()));
        // Against 5 incoming, a power of 3 used up here leaves 2.
        own.incomingDamage = std::max(own.incomingDamage - power, 0);
        return;
    }
    fire.emitter.startSize = fireSize(defence.powerLeft, 0.5f);
    // Counted from the release, the fire is at the own meter by 0.2 s, leaves it at 1 s and lands
    // at 2 s, when its hit is due.
    fire.runAction(
        sequence(delay(1), jumpTo(1, meterTarget(enemy.half), 50 * upwards(own.half)), hitWith(own, fire)));
    own.incomingDamage = 0;
    enemy.incomingDamage += defence.powerLeft;
    if (!enemy.isAttack)
        aimAt(enemy);
}

// `own` is the defender, and the fire is its foe's. A cancelled fire is not taken off the foe's
// list here, but keeps tag 0.
void GameScene::weakenFire(Side& own, Fire& enemyFire, int powerLeft) {
    enemyFire.setTag(powerLeft);
    if (powerLeft > 0) {
        if (Fire* latest = foe(own).fire.get())
            latest->emitter.startSize = fireSize(powerLeft, 0.5f);
        showDefenceText(own, "weak", 30, enemyFire.position());
        Util::playEffect("snd_weak.mp3");
    } else {
        // It dies down now, and goes when its hit falls due.
        enemyFire.emitter.duration = 0.5f;
        ++own.stats.cancelledFires;
        showDefenceText(own, "canceling", 45, enemyFire.position());
        Util::playEffect("snd_canceling.mp3");
    }
}

// The computer's words are turned to the bottom player. Wait and fade, 0.5 and 0.3 s, end with the
// 0.8 s rise.
void GameScene::showDefenceText(const Side& own, const std::string& key, int size, Vec2 at) {
    const Half reader = isComputer(own) ? Half::Bottom : own.half;
    add(Label::create(textDictionary[key], inkStyle(util().fontFile, size, 3)),
        {.at = at, .rotation = facing(reader), .z = 6})
        ->runAction(together(moveBy(0.8f, {0, 50 * upwards(reader)}), sequence(delay(0.5f), fadeAway(0.3f))));
}

} // namespace flockbash
