#pragma once

#include "common/SlotButton.h"

namespace flockbash {

/// One of a board's ten slots, tagged with its place in reading order.
class StreamSlot : public SlotButton {
public:
    StreamSlot(int index, MenuCallback callback);

    /// The marker "sam", shown while the slot can take the box on the belt.
    Node* marker;

    /// What the slot counts as: see stream::Row. It is kept as the tag of the sheep's label.
    int slotNumberTag() const { return sheep->label->tag(); }
    void setSlotNumberTag(int number) { sheep->label->setTag(number); }

    /// Takes the sheep out.
    void clear();
};

} // namespace flockbash
