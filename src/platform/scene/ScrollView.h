#pragma once

#include "platform/scene/Node.h"

namespace flockbash {

/// A window on a container that a finger drags up and down. It is placed by its lower left corner.
///
/// It clips to, and takes touches in, the upright screen rectangle that starts at its own screen
/// origin, scaled by its ancestors but never turned.
class ScrollView : public Node {
public:
    static Ref<ScrollView> create(Size viewSize, Size contentSize);
    /// A view that only clips: it takes no touches.
    static Ref<ScrollView> window(Size viewSize);

    /// What scrolls goes in here.
    Node* container() const { return container_; }
    Vec2 contentOffset() const { return container_->position(); }
    void setContentOffset(Vec2 offset);
    Rect viewOnScreen() const { return *clipBox(toScreen()); }

    /// Called whenever the content moves.
    std::function<void(ScrollView&)> onScroll;

    bool onTouchBegan(const Touch& touch) override;
    void onTouchMoved(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;
    void onTouchCancelled(const Touch& touch) override;
    void update(float seconds) override;

protected:
    std::optional<Rect> clipBox(const Transform& toScreen) const override;

private:
    struct Drag {
        float lastY;
        float distanceThisFrame = 0;
        bool hasStarted = false;
    };

    void scrollBy(float distance);

    Node* container_ = nullptr;
    std::optional<Drag> drag_;
    float velocity_ = 0; // points a second
};

} // namespace flockbash
