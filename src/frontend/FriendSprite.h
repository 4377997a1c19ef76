#pragma once

#include "core/Heroes.h"
#include "frontend/Parade.h"

namespace flockbash {

/// An owned hero that wanders over the main menu's backdrop. Its position is the point under its feet.
class FriendSprite : public Node {
public:
    /// It starts at a random place, and puts its shadow in `shadowBatch`.
    FriendSprite(SheepKind kind, Node& shadowBatch);

    const SheepKind paradeKind;

    /// One frame of wandering. `index` is its place in the parade.
    void wander(float seconds, int index);
    /// Stops to play one of its answers to a tap.
    void react();
    /// On the backdrop.
    Rect touchBox() const;

private:
    void chooseState();
    void enter(ParadeState state);
    void walkTo(Vec2 target);

    const bool flying;
    Skeleton* const skeleton;
    Node* const shadow;
    ParadeState paradeState = ParadeState::Stand;
    /// Seconds until it thinks of something else to do.
    float stateTimer = 0;
};

} // namespace flockbash
