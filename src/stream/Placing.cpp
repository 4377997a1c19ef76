// A box goes from the belt to a slot: by a tap, at the belt's end, or by the computer's choice.

#include "stream/GameStreamScene.h"

#include "common/Effects.h"
#include "platform/Random.h"
#include "platform/actions/Actions.h"
#include "stream/Computer.h"

namespace flockbash {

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
    for (StreamSlot* slot : side.board->slots) {
        if (slot->marker->isVisible()) {
            slot->activate();
            return;
        }
    }
}

void GameStreamScene::countAI() {
    const int slot = stream::computerSlot(top.board->row(), top.sequence[dealIndex], randomBelow);
    menuClickTopSlotCallback(*top.board->slots[slot]);
}

/// The box bursts, and flies to its slot as a trail of stars tagged with its deal.
void GameStreamScene::showEmitter(Side& side, int slot) {
    Util::playEffect("snd_click.mp3");
    StreamBoard& board = *side.board;
    Node* spark = board.emitterNode->add(makeFlightSpark(roundColors[currentRound]),
                                         {.at = side.box->position(), .tag = dealIndex});
    spark->runAction(sequence(moveTo(0.5f, board.slots[slot]->position()),
                              call([this, &side, spark, slot] { removeEmitter(side, *spark, slot); })));
    showStarBurst(board, side.box->position());
    side.box->removeFromParent();
}

/// The trail has reached its slot. The game may have moved on to the next deal, or round, meanwhile.
void GameStreamScene::removeEmitter(Side& side, Node& spark, int slot) {
    const int deal = spark.tag();
    side.board->landBox(slot, side.sequence[deal], roundColors[deal / stream::blockSize]);
    spark.runAction(sequence(delay(0.5f), removeSelf()));
}

} // namespace flockbash
