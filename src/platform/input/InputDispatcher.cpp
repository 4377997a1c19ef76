/*
 * Routes each new touch to the listening nodes of the current scene, and sends its later phases
 * only to the nodes that took it. A claim pairs a touch with such a node until the touch ends, is
 * cancelled or the scene changes. Handlers may alter the scene in the middle of a walk, so the
 * lists hold weak references and canHear() is asked again node by node.
 */
#include "platform/input/InputDispatcher.h"

#include "platform/scene/Node.h"

#include <utility>

namespace flockbash {

namespace {

// A parent goes in before its children, so the reversed list in listeners() has the children
// first.
void collectListeners(Node& node, std::vector<Weak<Node>>& inDrawOrder) {
    if (node.touchMode() != TouchMode::None || node.listensForKeys())
        inDrawOrder.emplace_back(&node);
    for (const Ref<Node>& child : node.children())
        collectListeners(*child, inDrawOrder);
}

} // namespace

void InputDispatcher::setScene(Node* scene) {
    scene_ = scene;
    // claims_ is emptied before the calls, so a handler that calls back in cannot cancel the same
    // touch twice.
    for (const Claim& claim : std::exchange(claims_, {})) {
        if (claim.node)
            claim.node->onTouchCancelled(claim.touch);
    }
}

void InputDispatcher::touch(TouchPhase phase, std::span<const Touch> touches) {
    if (phase == TouchPhase::Began) {
        began(touches);
        return;
    }
    for (const Touch& touch : touches)
        follow(phase, touch);
}

void InputDispatcher::began(std::span<const Touch> touches) {
    std::vector<Touch> unswallowed;
    for (const Touch& touch : touches) {
        // A finger that comes down again never told us that it had lifted.
        follow(TouchPhase::Cancelled, touch);
        // A touch taken only by Share nodes still counts as unswallowed, so AllAtOnce nodes hear
        // of it too. Those make no claim, and so are not told of its moves or its end.
        if (!offer(touch))
            unswallowed.push_back(touch);
    }
    if (unswallowed.empty())
        return;
    for (const Weak<Node>& node : listeners()) {
        if (canHear(node.get()) && node->touchMode() == TouchMode::AllAtOnce)
            node->onTouchesBegan(unswallowed);
    }
}

bool InputDispatcher::offer(const Touch& touch) {
    for (const Weak<Node>& node : listeners()) {
        const TouchMode mode = canHear(node.get()) ? node->touchMode() : TouchMode::None;
        if ((mode != TouchMode::Swallow && mode != TouchMode::Share) || !node->onTouchBegan(touch))
            continue;
        claims_.push_back({touch, node});
        if (mode == TouchMode::Swallow)
            return true;
    }
    return false;
}

void InputDispatcher::follow(TouchPhase phase, const Touch& touch) {
    // A copy, since a handler may change the scene and with it the claims.
    const std::vector<Claim> claims = claims_;
    // Dropped before the handlers run, so one that calls back in finds the touch already over.
    if (phase != TouchPhase::Moved)
        std::erase_if(claims_, [&](const Claim& claim) { return claim.touch.id == touch.id; });

    for (const auto& [claimed, node] : claims) {
        if (claimed.id != touch.id || !node)
            continue;
        if (phase == TouchPhase::Moved) {
            if (canHear(node.get()))
                node->onTouchMoved(touch);
        } else if (phase == TouchPhase::Ended && canHear(node.get())) {
            node->onTouchEnded(touch);
        } else {
            // A touch that ended also comes here if its node has become inactive.
            node->onTouchCancelled(touch);
        }
    }
}

void InputDispatcher::keyReleased(Key key) {
    for (const Weak<Node>& node : listeners()) {
        if (canHear(node.get()) && node->listensForKeys())
            node->onKeyReleased(key);
    }
}

bool InputDispatcher::isCovered(const Node& node, Vec2 point) const {
    for (const Weak<Node>& other : listeners()) {
        // What follows `node` in the list lies below it. The walk stops here only if `node` is a
        // listener itself; its own listening children come earlier and can cover it.
        if (other == &node)
            break;
        if (canHear(other.get()) && other->covers(point))
            return true;
    }
    return false;
}

bool InputDispatcher::canHear(const Node* node) const { return scene_ && node && node->isActive(); }

std::vector<Weak<Node>> InputDispatcher::listeners() const {
    std::vector<Weak<Node>> found;
    if (scene_)
        collectListeners(*scene_, found);
    std::ranges::reverse(found);
    return found;
}

} // namespace flockbash
