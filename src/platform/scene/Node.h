#pragma once

#include "platform/Color.h"
#include "platform/Geometry.h"
#include "platform/Ref.h"
#include "platform/actions/Action.h"
#include "platform/input/Touch.h"

#include <functional>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace flockbash {

class Canvas;

constexpr int noTag = std::numeric_limits<int>::min();

/// How a new child stands in its parent: `add(child, {.at = {307, 512}, .scale = 1.1f, .z = 6})`.
/// The position and the z-order are always set; the rest only where given.
struct Placement {
    Vec2 at{};
    std::optional<Vec2> anchor{};
    std::optional<float> scale{};
    std::optional<float> rotation{};
    std::optional<int> opacity{};
    std::optional<Color> tint{};
    int z = 0;
    std::optional<int> tag{};
    std::string_view name{};
    std::optional<bool> visible{};
};

/// What a node shows, for tools that inspect the screen.
struct NodeContent {
    std::optional<std::string> image{};
    std::optional<std::string> text{};
    std::optional<std::string> animation{};
    std::optional<float> percent{};
    std::optional<bool> enabled{};
};

/// A member of the scene graph. It draws nothing itself and has no size until given one.
///
/// A parent owns its children, so a plain pointer to a node serves for as long as the node is in the
/// graph. Whatever may outlive the node holds a Weak. Opacity and tint do not pass to children.
class Node {
public:
    static Ref<Node> create() { return std::make_shared<Node>(); }

    Node();
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // The graph. Children draw above their parent, by z-order and then in the order added.

    template <class T>
    T* add(Ref<T> child, int z = 0) {
        T* added = child.get();
        adopt(std::move(child), z);
        return added;
    }
    template <class T>
    T* add(Ref<T> child, const Placement& placement) {
        child->place(placement);
        return add(std::move(child), placement.z);
    }

    /// Ends the node and its descendants for good: their actions stop and Weak pointers to them turn
    /// null. Their memory lasts until the frame's end, so a callback may remove its own node.
    void removeFromParent();
    void removeAllChildren();
    /// These do nothing when there is no such child.
    void removeChildByName(std::string_view name);
    void removeChildByTag(int tag);

    Node* parent() const { return parent_; }
    std::span<const Ref<Node>> children() const { return children_; }

    /// The first such child, or null.
    template <class T = Node>
    T* childByName(std::string_view name) const {
        return dynamic_cast<T*>(findChild(name));
    }
    template <class T = Node>
    T* childByTag(int tag) const {
        return dynamic_cast<T*>(findChild(tag));
    }

    int id() const { return id_; }
    const std::string& name() const { return name_; }
    void setName(std::string_view name) { name_ = name; }
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    void setZOrder(int z);

    // Where it stands. Rotation is in degrees, clockwise.

    Vec2 position() const { return position_; }
    void setPosition(Vec2 position) { position_ = position; }
    float x() const { return position_.x; }
    float y() const { return position_.y; }
    void setX(float x) { position_.x = x; }
    void setY(float y) { position_.y = y; }
    void setAnchor(Vec2 anchor) { anchor_ = anchor; }
    float rotation() const { return rotation_; }
    void setRotation(float degrees) { rotation_ = degrees; }
    Vec2 scale() const { return scale_; }
    void setScale(Vec2 scale) { scale_ = scale; }
    void setScale(float scale) { scale_ = {scale, scale}; }
    void setScaleX(float scale) { scale_.x = scale; }
    void setScaleY(float scale) { scale_.y = scale; }

    /// The unscaled box that children are placed in, from its lower left corner.
    Size size() const { return size_; }
    void setSize(Size size) { size_ = size; }
    float width() const { return size_.width; }
    float height() const { return size_.height; }
    Vec2 middle() const { return size_.middle(); }

    /// What the node covers, in its own space and on the screen.
    virtual Rect localBox() const { return {{}, size_}; }
    Rect screenBox() const { return toScreen().bounds(localBox()); }
    Transform toParent() const;
    Transform toScreen() const;

    // How it looks.

    bool isVisible() const { return isVisible_; }
    void setVisible(bool visible) { isVisible_ = visible; }
    /// Visible, with all its ancestors.
    bool isShown() const;
    int opacity() const { return color_.a; }
    void setOpacity(int opacity) { color_ = color_.withAlpha(opacity); }
    Color tint() const { return color_.withAlpha(255); }
    void setTint(Color tint) { color_ = tint.withAlpha(color_.a); }

    /// Draws the node and its descendants.
    void visit(Canvas& canvas, const Transform& parentToScreen, Color inherited = color::white) const;
    virtual NodeContent content() const { return {}; }

    // Time. Nothing runs until the node is in the running scene.

    /// Runs none of the action yet: even an instant first step comes with the next frame.
    void runAction(ActionPtr action, int tag = noTag);
    void stopActionsByTag(int tag);
    void stopAllActions();

    /// Calls update() once a frame.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float /*seconds*/) {}

    /// A repeating timer, which stopAllActions leaves alone. It replaces one with the same tag.
    void schedule(int tag, float interval, std::function<void()> function);
    void unschedule(int tag);

    /// Holds this node's own actions, update, timers and listeners, but not its children's.
    void pause() { isPaused_ = true; }
    void resume() { isPaused_ = false; }
    /// In the running scene, and not paused.
    bool isActive() const { return isRunning_ && !isPaused_; }

    // Input.

    void listenForTouches(TouchMode mode) { touchMode_ = mode; }
    TouchMode touchMode() const { return touchMode_; }
    void listenForKeys() { listensForKeys_ = true; }
    bool listensForKeys() const { return listensForKeys_; }

    /// Returns true to take the touch, and so to hear the rest of it.
    virtual bool onTouchBegan(const Touch& /*touch*/) { return false; }
    virtual void onTouchMoved(const Touch& /*touch*/) {}
    virtual void onTouchEnded(const Touch& /*touch*/) {}
    virtual void onTouchCancelled(const Touch& /*touch*/) {}
    virtual void onTouchesBegan(std::span<const Touch> /*touches*/) {}
    virtual void onKeyReleased(Key /*key*/) {}
    /// Whether the node stands between a finger at this screen point and what is drawn below it.
    virtual bool covers(Vec2 /*point*/) const { return false; }

    /// The flag that Weak pointers watch.
    Ref<const bool> presence() const;

protected:
    virtual void draw(Canvas& /*canvas*/, const Transform& /*toScreen*/, Color /*color*/) const {}
    /// The part of the screen that the children are cut to, if any.
    virtual std::optional<Rect> clipBox(const Transform& /*toScreen*/) const { return std::nullopt; }
    /// Whether this node's opacity and tint apply to `child` too.
    virtual bool passesColorTo(const Node& /*child*/) const { return false; }
    /// From now on the position is that of the lower left corner, whatever the anchor.
    void placeByCorner() { isPlacedByCorner_ = true; }

private:
    friend class Director;

    void place(const Placement& placement);
    void adopt(Ref<Node> child, int z);
    void insertChild(Ref<Node> child);
    Ref<Node> takeChild(const Node& child);
    Node* findChild(std::string_view name) const;
    Node* findChild(int tag) const;
    void start(Task::Lane lane, ActionPtr action, int tag);
    void stop(Task::Lane lane, std::optional<int> tag = std::nullopt);
    void enter();
    void end();

    Vec2 position_;
    Vec2 anchor_;
    Vec2 scale_{1, 1};
    Size size_;
    float rotation_ = 0;
    Color color_;
    int id_;
    int z_ = 0;
    int tag_ = noTag;
    TouchMode touchMode_ = TouchMode::None;
    bool listensForKeys_ = false;
    bool isPlacedByCorner_ = false;
    bool isVisible_ = true;
    bool isRunning_ = false;
    bool isPaused_ = false;
    bool isEnded_ = false;
    Node* parent_ = nullptr;
    std::vector<Ref<Node>> children_;
    std::vector<Ref<Task>> tasks_;
    std::string name_;
    mutable Ref<bool> presence_;
};

} // namespace flockbash
