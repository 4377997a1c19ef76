// Taps on the two piles.

#include "versus/GameMultiScene.h"

#include "common/Effects.h"
#include "common/Motions.h"

namespace flockbash {

void GameMultiScene::onTouchesBegan(std::span<const Touch> touches) {
    if (isStop || isPause)
        return;
    for (const Touch& touch : touches) {
        Side& own = side(halfAt(touch.location));
        if (isComputer(own) || own.isBrain || own.isStuck || own.isAttack)
            continue;
        if (Sheep* sheep = own.pile->pick(touchInHalf(touch.location)))
            tapSheep(own, *sheep);
    }
}

void GameMultiScene::tapSheep(Side& own, Sheep& sheep) {
    if (useSheep(own, sheep))
        return;
    showRefusal(*own.sideLayer, sheep.position());
    showStuck(own);
}

/// What a tap does, whoever makes it. False for a sheep that fits no slot.
bool GameMultiScene::useSheep(Side& own, Sheep& sheep) {
    switch (sheep.color) {
    case SheepColor::Bubble: useHeroBubble(own, sheep); return true;
    case SheepColor::Damage: popDamageSheep(own, sheep); return true;
    case SheepColor::Bomb: tapBomb(own, sheep); return true;
    default: return fileSheep(own, sheep);
    }
}

/// The taps add up over the match: from the twentieth on, each one rids the pile of a bomb.
void GameMultiScene::tapBomb(Side& own, Sheep& bomb) {
    constexpr int tapsToDefuse = 20;
    if (++seatOf(own).bombTaps >= tapsToDefuse) {
        own.pile->remove(bomb);
        return;
    }
    bomb.stopAllActions();
    bomb.runAction(springScale(0.8f, 1));
}

} // namespace flockbash
