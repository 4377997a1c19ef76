/*
 * Shows a slot as a button with a highlight and a holder for one sheep picture. The sheep sits
 * inside the holder, so their scales multiply when either one pops.
 */
#include "common/SlotButton.h"

#include "common/Effects.h"
#include "platform/actions/Actions.h"

namespace flockbash {

SlotButton::SlotButton(MenuCallback callback)
    : MyMenuItem("img_game_box.png", std::move(callback)),
      light(add(makeGlow("img_game_box.png"), {.name = "light", .visible = false})),
      slotSprite(add(Node::create(), {.at = {56.5f, 20}, .visible = false})),
      sheep(slotSprite->add(std::make_shared<SheepPicture>("0", 5),
                            {.anchor = anchor::bottom, .scale = 0.6f})) {
    keepSizeWhenPressed();
}

void SlotButton::showSheep(SheepColor color) {
    slotSprite->setVisible(true);
    convertSheepColor(*sheep, color);
}

void SlotButton::showNumber(int number) {
    // Here 0 stands for a wild sheep, as ClickData::of makes it, whereas numberText shows nothing
    // for 0.
    sheep->label->setText(number == 0 ? "??" : std::to_string(number));
}

namespace {

void springUp(Node& node, float scale) {
    // A spring still running would go on setting the scale against the new one.
    node.stopAllActions();
    node.setScale(0);
    node.runAction(scaleTo(0.5f, scale, Ease::ElasticOut));
}

} // namespace

void SlotButton::popSheep(float scale) { springUp(*sheep, scale); }

void SlotButton::popHolder(float scale) { springUp(*slotSprite, scale); }

} // namespace flockbash
