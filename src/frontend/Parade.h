#pragma once

// How the heroes wander over the main menu's backdrop.

#include "platform/Geometry.h"

namespace flockbash {

enum class ParadeState { Stand, Right, Left, DownRight, DownLeft, UpRight, UpLeft, Reacting = 8 };
/// Stand to UpLeft: the states that a sheep takes up by itself.
constexpr int wanderingStateCount = 7;

/// Each coordinate is -1, 0 or 1; both are 0 for a sheep that is not walking.
Vec2 headingOf(ParadeState state);
inline bool isWalking(ParadeState state) { return headingOf(state).x != 0; }

/// Where a sheep's feet are, and what it is doing.
struct Stride {
    Vec2 position;
    ParadeState state;
};

/// Where on the backdrop a sheep's feet may go, bounds included.
struct WanderArea {
    float xMin;
    float xMax;
    float yMin;
    float yMax;
};

/// The stride `seconds` later. At a side of `area` a sheep turns round and walks level; at the top or the
/// bottom it bounces.
Stride strideOn(Stride stride, const WanderArea& area, float seconds);

WanderArea wanderArea(bool isFlying);
/// Lower walkers go in front of higher ones and flyers in front of all. `index` breaks ties.
int paradeZOrder(float y, bool isFlying, int index);
/// A flyer's shadow pales as it climbs.
int flyerShadowOpacity(float y);

} // namespace flockbash
