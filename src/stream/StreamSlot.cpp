/*
 * Builds a numbered slot button with its signpost and hidden marker, and empties it again after
 * its run is paid.
 */
#include "stream/StreamSlot.h"

#include "core/Fonts.h"
#include "stream/Rules.h"

namespace flockbash {

namespace {

/// The sign along a slot's foot that shows which way the row reads.
Ref<Node> makeSignpost(int index) {
    if (index > 0)
        return Sprite::fromFrame("img_arrow.png");
    return Label::create("START",
                         {.font = font::text, .size = 18, .color = color::red, .outline = {color::white, 2}});
}

} // namespace

StreamSlot::StreamSlot(int index, MenuCallback callback) : SlotButton(std::move(callback)) {
    setTag(index);
    add(makeSignpost(index), {.at = {middle().x, 13}});
    marker = add(Sprite::fromFrame("img_game_sam.png"),
                 {.at = {56.5f, 100}, .scale = 0.7f, .name = "sam", .visible = false});
    slotSprite->setZOrder(1);
    // A new slot starts out just like a paid one: no sheep, and a number that findStream treats as
    // a gap.
    clear();
}

// Leaves the light and the enabled state alone, so a run being paid stays lit until the next
// checkStream.
void StreamSlot::clear() {
    slotSprite->setVisible(false);
    setSlotNumberTag(stream::emptySlot);
}

} // namespace flockbash
