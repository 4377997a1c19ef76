/*
 * Tells taps from drags for a menu inside a scroll view. Each finger's starting point is stored
 * when it goes down; a lift far from it cancels the press, and a near one lets Menu finish it.
 */
#include "core/ScrollMenu.h"

#include "platform/scene/ScrollView.h"

namespace flockbash {

void ScrollMenu::setMenuDetailSprite(Node& bubble, SheepInfoSource& source) {
    menuDetailSprite = &bubble;
    infoSource = &source;
}

bool ScrollMenu::onTouchBegan(const Touch& touch) {
    // The id indexes touchStart, and isDrag later uses it unchecked.
    if (touch.id < 0 || touch.id >= std::ssize(touchStart))
        return false;
    touchStart[static_cast<std::size_t>(touch.id)] = touch.location;
    if (!checkIfTouchIsInsideScrollView(touch) || !Menu::onTouchBegan(touch))
        return false;
    // Only a touch that the menu has taken may show the bubble: no other would ever hide it again.
    if (menuDetailSprite)
        infoSource->showSheepInfo(*menuDetailSprite, *pressedItem());
    return true;
}

void ScrollMenu::onTouchMoved(const Touch& touch) {
    if (isDrag(touch))
        hideBubble();
    Menu::onTouchMoved(touch);
}

void ScrollMenu::onTouchEnded(const Touch& touch) {
    if (isDrag(touch))
        Menu::onTouchCancelled(touch);
    else
        Menu::onTouchEnded(touch);
    hideBubble();
}

void ScrollMenu::onTouchCancelled(const Touch& touch) {
    Menu::onTouchCancelled(touch);
    hideBubble();
}

bool ScrollMenu::checkIfTouchIsInsideScrollView(const Touch& touch) const {
    // The menu sits in the container and the container in the ScrollView, hence two steps up; the
    // cast throws if that node is something else.
    return dynamic_cast<const ScrollView&>(*parent()->parent()).viewOnScreen().contains(touch.location);
}

// Measured on each axis from the start: (15, 15) is still a tap, (16, 0) a drag. A finger that
// comes back counts as a tap again.
bool ScrollMenu::isDrag(const Touch& touch) const {
    constexpr float dragDistance = 16;
    const Vec2 moved = touch.location - touchStart[static_cast<std::size_t>(touch.id)];
    return std::abs(moved.x) >= dragDistance || std::abs(moved.y) >= dragDistance;
}

void ScrollMenu::hideBubble() {
    if (menuDetailSprite)
        menuDetailSprite->parent()->setVisible(false);
}

} // namespace flockbash
