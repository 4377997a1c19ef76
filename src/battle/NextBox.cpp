/*
 * Shows the coming sheep as small pictures on a bar behind a clipping window, where each call of
 * advance slides them one place to the left and tags the newcomer with its position, from which
 * later calls tell its age.
 */
#include "battle/NextBox.h"

#include "battle/Lettering.h"
#include "platform/actions/Actions.h"
#include "platform/scene/Layer.h"

namespace flockbash {

NextBox::NextBox(Node& layer)
    : window_(layer.add(ClippingNode::create({210, 90}), 4)),
      frame_(layer.add(NineSlice::create("box_outline.png", {220, 100}),
                       {.anchor = anchor::bottomLeft, .z = 4, .name = "nextLabel"})) {
    window_->add(ColorLayer::create(color::charcoal, window_->size()));
    nextBar = window_->add(Sprite::fromFrame("img_factory_bar.png"),
                           {.at = {0, -15}, .anchor = anchor::bottomLeft});
    frame_->add(Label::create("NEXT", inkStyle(font::text, 25, 2)),
                {.at = {-5, 85}, .anchor = anchor::bottomLeft});
    setTurned(false);
}

// The first three calls fill the places at x 103, 173 and 243, each picture sliding in by 70. At
// position 5 the tags 2, 3 and 4 have ages 3, 2 and 1: all slide, 2 is then removed, and the new
// one starts at 243.
void NextBox::advance(int position, SheepColor color, int number) {
    constexpr int previews = 3;
    constexpr int spacing = 70;
    const auto slide = [] { return moveBy(0.2f, {-spacing, 0}); };
    if (position > previews) {
        for (const Ref<Node>& preview : nextBar->children()) {
            const int age = position - preview->tag();
            // An older picture is already on its way out, so it must not be given a second slide.
            if (age <= previews)
                preview->runAction(age == previews ? sequence(slide(), removeSelf()) : slide());
        }
    }
    const int place = std::min(position, previews) - 1;
    nextBar
        ->add(SheepPicture::create(numberText(number), color),
              {.at = {103 + spacing * place, 60}, .scale = 0.7f, .tag = position})
        ->runAction(slide());
}

void NextBox::setTurned(bool isTurned) {
    window_->setRotation(isTurned ? 180 : 0);
    window_->setPosition(isTurned ? Vec2{225, 110} : Vec2{15, 10});
    frame_->setRotation(isTurned ? 180 : 0);
    // The frame turns about its lower left corner, so it is moved by its width of 220, from x 10
    // to 230, to cover the same columns.
    frame_->setPosition(isTurned ? Vec2{230, 115} : Vec2{10, 5});
}

} // namespace flockbash
