// What becomes of a sheep that is picked, by a finger or by the program.

#include "battle/GameScene.h"
#include "common/Effects.h"
#include "common/Motions.h"
#include "core/Util.h"

namespace flockbash {

// Chooses by the expected contents, which count sheep still in flight, so two quick picks do not
// plan for the same state. On false the sheep stays in the pile.
bool GameScene::fileSheep(Side& own, Sheep& sheep, int limit) {
    const std::optional<int> slot = chooseSlot(own.expectedContents(), sheep.color, sheep.number, limit);
    if (slot)
        showEmitter(own, sheep, *slot);
    return slot.has_value();
}

void GameScene::showEmitter(Side& own, Sheep& sheep, int slot) {
    Util::playEffect("snd_click.mp3");
    Slot& target = own.slot(slot);
    // Announced before the flight starts; removeEmitter settles it with land() half a second
    // later.
    target.expect(ClickData::of(sheep.color, sheep.number));

    // Every flight takes as long, so sheep land in the order of the slot's queue.
    own.emitterNode->add(makeFlightSpark(sheep.color), {.at = sheep.position(), .tag = sheep.tag()})
        ->runAction(sequence(moveTo(0.5f, target.position()),
                             call([this, &own, slot] { removeEmitter(own, slot); }), delay(0.5f),
                             removeSelf()));

    const int count = target.expectedContent().size;
    // The burst grows with the slot: a count of 5 gives 1.5, and from 10 on it stays at 2.
    showStarBurst(*own.sideLayer, sheep.position(), std::min(1 + 0.1f * static_cast<float>(count), 2.0f));
    own.pile->flashFloor(sheep.color);
    flashComboLabel(own, sheep.color, count);
    // Comes last, as the lines above still read the sheep's place and colour.
    own.pile->remove(sheep);
}

void GameScene::flashComboLabel(Side& own, SheepColor color, int count) const {
    own.comboLabel->flash(color, count, isComputer(own));
}

void GameScene::removeEmitter(Side& own, int slot) {
    Slot& target = own.slot(slot);
    target.land();
    // The slot may fire only once its last sheep in flight has landed. The computer's slots are
    // not opened for tapping.
    if (!target.isReceiving() && !isComputer(own))
        target.setFireable(true);
}

// The side counts as stuck for 0.8 s, until endStuck is called.
void GameScene::showStuck(Side& own) {
    own.isStuck = true;
    own.sideLayer->runAction(shake(8, 3));
    own.timers->runAction(after(0.8f, [&own] { endStuck(own); }));
}

void GameScene::popDamageSheep(Side& own, Sheep& sheep) {
    Util::playEffect("snd_confirm2.mp3");
    // Stops what the sheep was doing, so that no older action works against the shrinking.
    sheep.stopAllActions();
    own.pile->remove(sheep, scaleTo(0.5f, 0, Ease::ElasticOut));
}

// A bubble's number is the index of its hero. The rising icon is added to the scene, so its place,
// turn and direction are converted for the half.
void GameScene::useHeroBubble(Side& own, Sheep& bubble) {
    const SheepKind kind = kindAt(bubble.number);
    Util::playEffect("snd_click.mp3");
    itemAttack(own, kind);
    const float up = upwards(own.half);
    add(Sprite::fromFrame(heroIcon(kind)),
        {.at = onScreen(own.half, bubble.position()), .rotation = facing(own.half), .z = 6})
        ->runAction(together(jumpBy(0.5f, {0, 50 * up}, 100 * up), fadeAway(0.5f)));
    own.pile->remove(bubble);
}

} // namespace flockbash
