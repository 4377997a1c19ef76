/*
 * Moves a container up and down inside a fixed window, by finger and then by the speed left over.
 * The touch handlers scroll at once and add up the distance, which update() turns into a speed.
 * Once drag_ is empty, update() coasts on that speed until it is slow. Both ways go through
 * scrollBy, which keeps the content within its limits.
 */
#include "platform/scene/ScrollView.h"

namespace flockbash {

namespace {

/// A finger that wobbles less than this is tapping, not scrolling.
constexpr float dragThreshold = 7;
/// The share of its speed that a coasting list keeps from one frame to the next.
constexpr float coastingGrip = 0.93f;
constexpr float restingSpeed = 20;

} // namespace

Ref<ScrollView> ScrollView::window(Size viewSize) {
    auto view = std::make_shared<ScrollView>();
    view->setSize(viewSize);
    view->container_ = view->add(Node::create());
    view->container_->setSize(viewSize);
    return view;
}

Ref<ScrollView> ScrollView::create(Size viewSize, Size contentSize) {
    auto view = window(viewSize);
    view->container_->setSize(contentSize);
    view->listenForTouches(TouchMode::Share);
    view->scheduleUpdate();
    return view;
}

void ScrollView::setContentOffset(Vec2 offset) {
    container_->setPosition(offset);
    if (onScroll)
        onScroll(*this);
}

bool ScrollView::onTouchBegan(const Touch& touch) {
    if (drag_ || !isShown() || !viewOnScreen().contains(touch.location))
        return false;
    drag_ = Drag{toScreen().undo(touch.location).y};
    velocity_ = 0;
    return true;
}

void ScrollView::onTouchMoved(const Touch& touch) {
    const float distance = toScreen().undo(touch.location).y - drag_->lastY;
    // lastY stays put until the threshold is met, so small moves add up. Two moves of 4 points
    // make 8, and the list then scrolls by all 8.
    if (!drag_->hasStarted && std::abs(distance) < dragThreshold)
        return;
    drag_->hasStarted = true;
    drag_->lastY += distance;
    drag_->distanceThisFrame += distance;
    scrollBy(distance);
}

// The speed is kept so that the list coasts on, whereas a cancelled touch stops it dead.
void ScrollView::onTouchEnded(const Touch& /*touch*/) { drag_.reset(); }

void ScrollView::onTouchCancelled(const Touch& /*touch*/) {
    drag_.reset();
    velocity_ = 0;
}

void ScrollView::update(float seconds) {
    if (drag_) {
        // Averaging with the previous speed smooths uneven frames. From rest, 10 points in 0.02
        // seconds is 500 a second, stored as 250. A finger held still halves the speed each frame,
        // so letting go after a pause hardly coasts.
        velocity_ = (velocity_ + drag_->distanceThisFrame / seconds) / 2;
        drag_->distanceThisFrame = 0;
    } else if (std::abs(velocity_) > restingSpeed) {
        scrollBy(velocity_ * seconds);
        velocity_ *= coastingGrip;
    }
}

void ScrollView::scrollBy(float distance) {
    // Content shorter than the view hangs from its top edge.
    const float lowest = height() - container_->height();
    // With a view 300 high and content of 1000, y runs from -700, where the top shows, to 0, where
    // the bottom does. With content of 200 both limits are 100, so it cannot move.
    const float y = std::clamp(container_->y() + distance, lowest, std::max(lowest, 0.0f));
    if (y != container_->y())
        setContentOffset({container_->x(), y});
}

std::optional<Rect> ScrollView::clipBox(const Transform& toScreen) const {
    return Rect{toScreen.origin, {width() * toScreen.xAxis.length(), height() * toScreen.yAxis.length()}};
}

} // namespace flockbash
