// The battle as the lesson bends it: one sheep or slot answers at a time, and the script times every release.

#include "common/Banners.h"
#include "common/Effects.h"
#include "platform/actions/Actions.h"
#include "tutorial/GameTutoScene.h"

namespace flockbash {

void GameTutoScene::update(float seconds) {
    if (isStop)
        return;
    stepPiles(seconds);
    if (const Sheep* target = bottom.pile->find(targetSheepTag))
        pointerSprite->setPosition(target->position());
    redrawMeters();
    if (!autoSpawnEnabled)
        return;
    for (Side* own : sides())
        runPipe(*own, seconds, startPileSize - 1, !own->isTop());
}

void GameTutoScene::onTouchesBegan(std::span<const Touch> touches) {
    for (const Touch& touch : touches) {
        if (isStop || isPause)
            return;
        if (halfAt(touch.location) == Half::Top || bottom.isAttack)
            continue;
        Sheep* sheep = bottom.pile->pick(touch.location);
        if (!sheep)
            continue;
        if (sheep->tag() != targetSheepTag)
            return;
        tapTarget(*sheep);
    }
}

void GameTutoScene::tapTarget(Sheep& sheep) {
    if (tutorialStep == Step::TapBubble) {
        // Time for NINJA to do its work.
        runAction(stepAfter(3.5f, Step::FilePurple));
        pointerSprite->setVisible(false);
        useHeroBubble(bottom, sheep);
        return;
    }
    nextScene(following(tutorialStep));
    if (sheep.color == SheepColor::Damage)
        popDamageSheep(bottom, sheep);
    else
        fileSheep(bottom, sheep, noLimit);
}

void GameTutoScene::fireSlot(Side& own, int slot) {
    if (own.isTop())
        GameScene::fireSlot(own, slot);
    else
        clickBottomSlot(slot);
}

void GameTutoScene::clickBottomSlot(int slot) {
    Slot& fired = bottom.slot(slot);
    const int power = lessonPower(fired.held().size);
    pointerSprite->setVisible(false);
    addPower(bottom, power);
    // Not on the gauge, which lies too deep to be frozen: the script must stop when the player leaves.
    bottom.timers->runAction(shotEnd());
    if (bottom.isAttack) {
        extendCombo(bottom);
    } else {
        Fire& fire = *add(makeAttackFire(Half::Bottom), {.at = {307, 300}, .z = 6});
        fire.emitter.life = 0.5f;
        startCombo(bottom, fire);
    }
    // The rival's combo has waited for this, so its fire is always met in time.
    if (tutorialStep == Step::FireGreen)
        endTopAttack();
    fired.drain(power);
}

ActionPtr GameTutoScene::shotEnd() {
    const int charge = bottom.charge();
    const float filling = gaugeSeconds(charge);
    const auto release = [this] { endBottomAttack(); };
    switch (tutorialStep) {
    // The combo stays open, however long the player takes over the second slot.
    case Step::FireYellow: return stepAfter(filling + 1, Step::FireRed);
    case Step::FireRed: return sequence(after(filling + 1, release), stepAfter(1, Step::PraiseCombo));
    case Step::FireGreen:
        return sequence(after(filling + 3, [this, charge] { bottomFightAnimation(charge); }), call(release),
                        stepAfter(3, Step::PraiseDefence));
    default: return after(filling + 3, release);
    }
}

void GameTutoScene::removeEmitter(Side& own, int slot) {
    if (own.isTop())
        GameScene::removeEmitter(own, slot);
    else
        removeBottomEmitter(slot);
}

void GameTutoScene::removeBottomEmitter(int slot) {
    GameScene::removeEmitter(bottom, slot);
    Slot& target = bottom.slot(slot);
    // Fired with sheep still on their way, the last shot would fall short and never end the battle.
    target.setEnabled(slot == slotToFire(tutorialStep) && !target.isReceiving());
    target.sam->setVisible(false);
}

void GameTutoScene::endGame() {
    if (isStop)
        return;
    instructionPanel->setScale(0);
    runAction(after(2, [this] { realEndGame(); }));
}

void GameTutoScene::realEndGame() {
    playEndFanfare();
    // This also calls off the wait of any further endGame.
    stopGame();
    showResultBanners(*this, winnerOf(bottom.mental, top.mental), isTopAuto);
    runAction(after(7, [this] { showMenuView(); }));
}

} // namespace flockbash
