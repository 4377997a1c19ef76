// The heroes' powers. Those that help their user act at once; those aimed at the foe follow 1.5 s later.

#include "battle/GameScene.h"
#include "common/Motions.h"
#include "core/Util.h"
#include "platform/Random.h"

#include <utility>

namespace flockbash {

namespace {

// endHeroPowers finds the walking giants by this name, as no pointer to them is kept.
constexpr std::string_view giantName = "giant";

// A base time plus a share for each point of bonus: lasting(8, 0.2f, 5) is 9 seconds.
float lasting(float seconds, float perLevel, int bonus) {
    return static_cast<float>(bonus) * perLevel + seconds;
}

// The flag holds until the next hit lands, when takeDamage calls dropShield. An earlier sprite is
// removed first, since it may still stand or be fading and the pointer is about to be overwritten.
void useShield(Side& own) {
    own.isShield = true;
    if (own.shieldSprite)
        own.shieldSprite->removeFromParent();
    own.shieldSprite = own.sideLayer->add(NineSlice::create("select_shine.png", halfSize),
                                          {.anchor = anchor::bottomLeft, .z = 5, .name = "shieldSprite"});
    own.shieldSprite->runAction(pulseForever());
}

} // namespace

// A looping figure stays until its caller removes it; one that plays once removes itself at the
// end. It is added to the scene, not to a half's layer, so `position` must be in screen
// coordinates.
Skeleton& GameScene::showHeroAnimation(SheepKind kind, Vec2 position, std::string_view animation, bool loop,
                                       bool turned) {
    Skeleton& hero = *add(makeHeroSkeleton(kind), {.at = position, .rotation = turned ? 180 : 0, .z = 6});
    hero.setAnimation(animation, loop);
    if (!loop)
        hero.onEnd = [&hero] { hero.runAction(removeSelf()); };
    return hero;
}

// `stage` is the side on whose half the hero appears, which is the foe's for powers such as the
// ninja's.
Skeleton& GameScene::showHeroAttack(SheepKind kind, const Side& stage, Vec2 point) {
    return showHeroAnimation(kind, onScreen(stage.half, point), "attack", false, stage.isTop());
}

void GameScene::itemAttack(Side& own, SheepKind kind) {
    const int bonus = util().hero(kind).bonus;
    // Set for every kind; endItemAttack does nothing for those whose power is complete here. The
    // wizard alone has a part in both.
    own.timers->runAction(after(1.5f, [this, &own, kind] { endItemAttack(own, kind); }));
    switch (kind) {
    case SheepKind::Shield: useShield(own); break;
    case SheepKind::Mechanic: useMechanic(own, bonus); break;
    case SheepKind::Medic: useMedic(own, bonus); break;
    case SheepKind::Hulk: std::ranges::for_each(own.usableSlots(), &Slot::boost); break;
    case SheepKind::Joker: useJoker(own, bonus); break;
    case SheepKind::Angel: useAngel(own, bonus); break;
    case SheepKind::Brain: useBrain(own, lasting(8, 0.2f, bonus)); break;
    case SheepKind::Wizard:
        // With a bonus of 5, rolls from 0 to 34 succeed. The result is stored because the
        // animation shows it now and useWizard acts on it 1.5 s later.
        own.isWizardSuccess = randomBelow(100) < bonus + 30;
        showHeroAnimation(kind, onScreen(own.half, {}), own.isWizardSuccess ? "attack" : "attack_fail", false,
                          own.isTop());
        break;
    default: break;
    }
}

// A speed-up that still runs is ended first. Otherwise its looping figure and sound would play on
// with nothing left to stop them by, once the new ones are stored.
void GameScene::useMechanic(Side& own, int bonus) {
    if (own.speedAnimation)
        endSpeedUp(own);
    own.spawnInterval = 0.8f;
    own.speedAnimation =
        &showHeroAnimation(SheepKind::Mechanic, onScreen(own.half, {-20, -340}), "attack", true, own.isTop());
    own.speedSound = Util::playEffect("snd_start.mp3", true);
    own.restartTimer(Timer::SpeedUpEnd, lasting(8, 0.2f, bonus), [this, &own] { endSpeedUp(own); });
}

// Both the figure and the sound loop, so neither would end by itself.
void GameScene::endSpeedUp(Side& own) {
    Util::stopEffect(own.speedSound);
    own.speedAnimation->removeFromParent();
}

void GameScene::useMedic(Side& own, int bonus) {
    // A bonus of 5 heals 60 points, but never past the maximum.
    own.mental = std::min(own.mental + 2 * (bonus + 25), own.maxMental);
    // takeDamage only ever raises the shown danger, so healing has to set the lower level itself.
    showDanger(own, dangerLevel(own.mental));
    // It stands on the centre strip, which is upright for both players.
    showHeroAttack(SheepKind::Medic, own, {85, 494}).setRotation(0);
}

// Gives one wild sheep for each usable slot that holds a sortable colour, then random colours
// until the gifts are used up. A bonus of 6 makes 4 gifts, as 2.4 is cut to 2. With more coloured
// slots than gifts the count goes below zero, and each such slot still gets its sheep.
void GameScene::useJoker(Side& own, int bonus) {
    int gifts = 2 + static_cast<int>(0.4f * static_cast<float>(bonus));
    for (const Slot* slot : own.usableSlots()) {
        if (const auto color = slot->held().color; color && isSortable(*color)) {
            makeSheep(own, wildSheep(*color));
            --gifts;
        }
    }
    for (; gifts > 0; --gifts)
        makeSheep(own, wildSheep(colorAt(randomBelow(colorCount))));
    showHeroAttack(SheepKind::Joker, own);
}

void GameScene::useAngel(Side& own, int bonus) {
    for (Sheep* sheep : own.pile->sheep()) {
        if (!isSortable(sheep->color))
            continue;
        // A colour that is already stored wins, so a second use during the first cannot record
        // white as the original.
        sheep->oldColor = sheep->oldColor.value_or(sheep->color);
        sheep->color = SheepColor::White;
        convertSheepColor(*sheep, sheep->color);
    }
    own.restartTimer(Timer::PaintBuffEnd, lasting(4, 0.1f, bonus), [&own] { endPaintBuff(own); });
    showHeroAttack(SheepKind::Angel, own);
}

// Only sheep with a stored colour are touched, so those that joined the pile unpainted stay as
// they are. The exchange empties the store, which marks the sheep as unpainted for the next use.
void GameScene::endPaintBuff(Side& own) {
    for (Sheep* sheep : own.pile->sheep()) {
        if (!sheep->oldColor)
            continue;
        sheep->color = *std::exchange(sheep->oldColor, std::nullopt);
        convertSheepColor(*sheep, sheep->color);
    }
}

void GameScene::endItemAttack(Side& own, SheepKind kind) {
    const int bonus = util().hero(kind).bonus;
    switch (kind) {
    case SheepKind::Ninja: useNinja(own, bonus); break;
    case SheepKind::Balloon: useBalloon(own, bonus); break;
    case SheepKind::Bomber:
        foe(own).bombX = randomBelow(504);
        foe(own).bombY = randomBelow(100);
        makeSheep(foe(own), SpawnCode::Bomb);
        break;
    case SheepKind::Wizard: useWizard(own); break;
    case SheepKind::Painter: usePainter(own, bonus); break;
    default: break;
    }
}

// Strikes the slot that holds the most, the first of them on a tie. There must be at least one
// usable slot, since the maximum of an empty range is undefined. The slot is settled now but
// emptied 1.3 s later, with whatever it has gained by then.
void GameScene::useNinja(Side& own, int bonus) {
    Side& target = foe(own);
    Slot* fullest = std::ranges::max(target.usableSlots(), {}, [](Slot* slot) { return slot->held().size; });
    Skeleton& ninja = showHeroAttack(SheepKind::Ninja, target, fullest->position() - Vec2{443.5f, 112});
    ninja.setTimeScale(0.7f);
    ninja.setOpacity(0);
    // The ninja is unseen at first, and longer with a higher bonus: at 10 it starts to show after
    // 0.75 s, which leaves the foe 0.55 s before the slot goes.
    ninja.runAction(sequence(delay(lasting(0.5f, 0.025f, bonus)), fadeIn(0.2f)));
    own.timers->runAction(after(1.3f, [&target, slot = fullest->tag()] { removeSlot(target, slot); }));
}

void GameScene::useBalloon(Side& own, int bonus) {
    Side& target = foe(own);
    const float seconds = lasting(8, 0.1f, bonus);
    if (target.isTop()) {
        top.isBalloon = true;
        bottom.restartTimer(Timer::BalloonEnd, seconds, [this] { endFatItem(); });
    }

    Skeleton& giant = showHeroAnimation(SheepKind::Balloon, onScreen(target.half, {-200, 30}), "walk", true,
                                        target.isTop());
    giant.setName(giantName);
    giant.setScale(3);
    giant.runAction(bobForever(1, -10));
    // The walk lasts as long as the power, 9 s at a bonus of 10, from beyond one edge to x 814,
    // and then the giant removes itself.
    giant.runAction(sequence(moveTo(seconds, onScreen(target.half, {814, 30})), removeSelf()));
}

// Success swaps all pairs of slots, failure a single random pair. Only indexes that both sides
// have can be swapped: with 4 slots against 3, the fourth stays untouched.
void GameScene::useWizard(Side& own) {
    const auto swapSlots = [this](int index) {
        // Copied first, because the next line overwrites the bottom slot.
        const SlotContent lower = bottom.slot(index).held();
        bottom.slot(index).setContent(top.slot(index).held());
        top.slot(index).setContent(lower);
    };
    const int pairs = std::min(bottom.slotCount, top.slotCount);
    if (own.isWizardSuccess) {
        for (int index = 0; index < pairs; ++index)
            swapSlots(index);
    } else {
        swapSlots(randomBelow(pairs));
    }
    for (Side* either : sides()) {
        either->sideLayer
            ->add(NineSlice::create("select_shine.png", {339, 112}),
                  {.at = {604, 4}, .anchor = anchor::bottomRight, .z = 5})
            ->runAction(fadeAway(1.5f));
    }
}

// Greys the sheep in looks only. Their `color` stays true, which is what lets endPaintAttack
// redraw them from it.
void GameScene::usePainter(Side& own, int bonus) {
    Side& target = foe(own);
    target.isPaint = true;
    for (Sheep* sheep : target.pile->sheep()) {
        if (isSortable(sheep->color)) {
            sheep->setTint(color::grey);
            sheep->label->setTextColor(color::black);
        }
    }
    // The timer belongs to the user, not the target, so endPaintAttack looks up the foe again.
    own.restartTimer(Timer::PaintAttackEnd, lasting(4, 0.2f, bonus), [this, &own] { endPaintAttack(own); });
    showHeroAttack(SheepKind::Painter, target);
}

void GameScene::endPaintAttack(Side& own) {
    Side& target = foe(own);
    target.isPaint = false;
    for (Sheep* sheep : target.pile->sheep())
        convertSheepColor(*sheep, sheep->color);
}

/// Takes away what the powers have put on the screen to stay.
void GameScene::endHeroPowers(Side& own) {
    endBrain(own);
    if (own.speedAnimation)
        endSpeedUp(own);
    if (own.shieldSprite)
        own.shieldSprite->removeFromParent();
    // Several giants may be walking at once, hence the loop. It goes by name alone, so a call for
    // one side clears those of both.
    while (Node* giant = childByName(giantName))
        giant->removeFromParent();
}

} // namespace flockbash
