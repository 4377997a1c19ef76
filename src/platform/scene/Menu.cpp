/*
 * Turns one finger's touch into a button activation. The began, moved and ended handlers ask
 * usableItemAt which item lies under the finger, and press() moves the pressed look to it, so at
 * most one item shows as pressed. The pressed item is held weakly because it may leave the graph
 * during the touch.
 */
#include "platform/scene/Menu.h"

#include "platform/scene/Director.h"

namespace flockbash {

Ref<MenuItem> MenuItem::create(Size size, MenuCallback callback) {
    auto item = std::make_shared<MenuItem>(std::move(callback));
    item->setSize(size);
    return item;
}

MenuItem::MenuItem(MenuCallback callback) : callback_(std::move(callback)) { setAnchor(anchor::centre); }

void MenuItem::setImages(Ref<Sprite> normal, Ref<Sprite> selected) {
    // The size comes first: middle() below depends on it, and `normal` is moved from on the next
    // line.
    setSize(normal->size());
    normal_ = add(std::move(normal), {.at = middle()});
    selected_ = add(std::move(selected), {.at = middle(), .visible = false});
}

void MenuItem::setPressed(bool pressed) {
    if (!normal_)
        return;
    normal_->setVisible(!pressed);
    selected_->setVisible(pressed);
}

Menu::Menu() { listenForTouches(TouchMode::Swallow); }

bool Menu::onTouchBegan(const Touch& touch) {
    if (isTracking_)
        return false;
    press(usableItemAt(touch.location));
    isTracking_ = static_cast<bool>(pressed_);
    return isTracking_;
}

// Sliding off an item releases it, and sliding onto another presses that one, which is then the
// one that can be activated.
void Menu::onTouchMoved(const Touch& touch) { press(usableItemAt(touch.location)); }

void Menu::onTouchEnded(const Touch& touch) {
    MenuItem* item = pressed_.get();
    // This clears pressed_, so the item is read beforehand. It also leaves the menu ready for a
    // new touch before the callback runs.
    Menu::onTouchCancelled(touch);
    // While this finger was down, another may have opened a panel over the item, or locked it.
    if (item && item == usableItemAt(touch.location) && !director().input().isCovered(*this, touch.location))
        item->activate();
}

void Menu::onTouchCancelled(const Touch& /*touch*/) {
    press(nullptr);
    isTracking_ = false;
}

bool Menu::covers(Vec2 point) const { return touchMode() == TouchMode::Swallow && usableItemAt(point); }

MenuItem* Menu::usableItemAt(Vec2 point) const {
    if (!isEnabled_ || !isShown())
        return nullptr;
    for (const Ref<Node>& child : children()) {
        auto* item = dynamic_cast<MenuItem*>(child.get());
        // The screen point is taken back into the item's own space, so the test follows the item's
        // scale and rotation.
        if (item && item->isVisible() && item->isEnabled() &&
            item->localBox().contains(item->toScreen().undo(point)))
            return item;
    }
    return nullptr;
}

void Menu::press(MenuItem* item) {
    if (pressed_)
        pressed_->setPressed(false);
    pressed_ = item;
    if (item)
        item->setPressed(true);
}

} // namespace flockbash
