// A box goes from the belt to a slot: by a tap, at the belt's end, or by the computer's choice.

#include "stream/GameStreamScene.h"

#include "common/Effects.h"
#include "platform/Random.h"
#include "platform/actions/Actions.h"
#include "stream/Computer.h"

namespace flockbash {

void GameStreamScene::menuClickBottomSlotCallback(int slot) { placeBox(bottom, slot); }
void GameStreamScene::menuClickTopSlotCallback(int slot) { placeBox(top, slot); }

/// `slot` is free, since a filled one is disabled. There may be no box to put there, though.
void GameStreamScene::placeBox(Side& side, int slot) {
    if (!side.box)
        return;
    side.board->slots[slot]->setEnabled(false);
    side.board->hideMarkers();
    showEmitter(side, slot);
    setEnableSpawn();
    if (side.half == Half::Bottom && isTopAuto)
        countAI();
}

/// A box that nobody has placed takes the first marked slot.
void GameStreamScene::setEmptyBox(Side& side) {
    for (const StreamSlot* slot : side.board->slots) {
        if (slot->marker->isVisible()) {
            placeBox(side, slot->tag());
            return;
        }
    }
}

void GameStreamScene::countAI() {
    menuClickTopSlotCallback(stream::computerSlot(top.board->row(), top.sequence[dealIndex], randomBelow));
}

/// The box bursts, and flies to its slot as a trail of stars.
void GameStreamScene::showEmitter(Side& side, int slot) {
    Util::playEffect("snd_click.mp3");
    StreamBoard* board = side.board;
    const int value = side.sequence[dealIndex];
    const SheepColor color = roundColors[currentRound];
    const auto land = [board, slot, value, color] { board->landBox(slot, value, color); };

    board->emitterNode->add(makeFlightSpark(color), {.at = side.box->position(), .tag = dealIndex})
        ->runAction(
            sequence(moveTo(0.5f, board->slots[slot]->position()), call(land), delay(0.5f), removeSelf()));
    showStarBurst(*board, side.box->position());
    side.box->removeFromParent();
}

} // namespace flockbash
