/*
 * Builds a message box over a clear blocking layer and passes the answer to its delegate. The
 * shared isDialogOpen flag is set from construction until a button is pressed.
 */
#include "core/ToastBox.h"

#include "core/Blocker.h"
#include "core/MyMenuItem.h"
#include "core/Util.h"
#include "platform/actions/Actions.h"

namespace flockbash {

ToastBox::ToastBox(std::string_view message, std::string_view firstButton, std::string_view secondButton) {
    util().isDialogOpen = true;
    addBlocker(*add(ColorLayer::create(color::black.withAlpha(0)), {.name = "layer"}));

    auto label = Label::create(message, {.size = 30, .color = {114, 68, 68}});
    label->setDimensions({460, 0});
    // A label up to 100 high keeps the box at 300; one 160 high makes it 360.
    Node* box = add(NineSlice::create("box2.png", {500, 300 + std::max(label->height() - 100, 0.0f)}),
                    {.at = screenCentre, .scale = 0.7f, .z = 2, .name = "box"});
    box->runAction(scaleTo(0.3f, 1, Ease::BackOut));
    box->add(label, {.at = box->middle() + Vec2{0, 50}, .z = 2});

    Menu* menu = box->add(Menu::create(), 3);
    const auto addButton = [&](std::string_view text, int tag, float offset) {
        menu->add(MyMenuItem::create("box_yellow.png", {180, 70},
                                     [this](MenuItem& sender) { menuButtonCallback(sender); }, text,
                                     {.font = util().fontFile, .size = 35, .outline = {{189, 34, 0}, 2}}),
                  {.at = {box->middle().x + offset, 30}, .anchor = anchor::bottom, .tag = tag});
    };
    // A lone button is centred; with two, the first stands at x = 250 + 120 = 370 and the second
    // at 130.
    addButton(firstButton, 0, secondButton.empty() ? 0 : 120);
    if (!secondButton.empty())
        addButton(secondButton, 1, -120);
}

void ToastBox::menuButtonCallback(MenuItem& sender) {
    // Cleared before the delegate is told, so that a new box opened in reply keeps its own flag.
    util().isDialogOpen = false;
    Util::playEffect(sender.tag() == 1 ? "snd_confirm2.mp3" : "snd_cancel.mp3");
    if (delegate)
        delegate->clickedButtonAtIndex(*this, sender.tag());
    // Comes last, since removal may release the last reference to this box.
    removeFromParent();
}

} // namespace flockbash
