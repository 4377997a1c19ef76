#pragma once

#include "platform/Ref.h"
#include "platform/input/Touch.h"

#include <span>
#include <vector>

namespace flockbash {

class Node;

/// Hands touches and keys to the listeners of one scene, the topmost drawn first.
class InputDispatcher {
public:
    /// Cancels the touches under way and turns to `scene`; null shuts input off.
    void setScene(Node* scene);

    void touch(TouchPhase phase, std::span<const Touch> touches);
    void keyReleased(Key key);

    /// Whether a listener drawn above `node` would now stop a touch at `point`.
    bool isCovered(const Node& node, Vec2 point) const;

private:
    struct Claim {
        Touch touch;
        Weak<Node> node;
    };

    void began(std::span<const Touch> touches);
    bool offer(const Touch& touch);
    void follow(TouchPhase phase, const Touch& touch);
    bool canHear(const Node* node) const;
    std::vector<Weak<Node>> listeners() const;

    Node* scene_ = nullptr;
    std::vector<Claim> claims_;
};

} // namespace flockbash
