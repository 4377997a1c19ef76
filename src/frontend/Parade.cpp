/*
 * Works out how a hero wanders, as plain functions that keep no state: the caller passes in a
 * stride and gets the next one back. The state gives a heading, the heading and the elapsed time
 * give a position, and the bounds decide whether the state must change. Draw order and shadow
 * follow from the height alone.
 */
#include "frontend/Parade.h"

namespace flockbash {

namespace {

/// Points a second.
constexpr Vec2 walkingSpeed{35, 21};
constexpr float groundY = 230;

ParadeState bounced(ParadeState diagonal) {
    using enum ParadeState;
    switch (diagonal) {
    case DownRight: return UpRight;
    case UpRight: return DownRight;
    case DownLeft: return UpLeft;
    default: return DownLeft;
    }
}

} // namespace

Vec2 headingOf(ParadeState state) {
    using enum ParadeState;
    switch (state) {
    case Right: return {1, 0};
    case Left: return {-1, 0};
    case DownRight: return {1, -1};
    case DownLeft: return {-1, -1};
    case UpRight: return {1, 1};
    case UpLeft: return {-1, 1};
    default: return {};
    }
}

// The sides are tested first, so they win in a corner. With xMax at 2296, a sheep at 2290 walking
// right for one second would reach 2325; it stays at 2290 and turns left. At the top or bottom
// only y is held back, and x still advances.
Stride strideOn(Stride stride, const WanderArea& area, float seconds) {
    const Vec2 heading = headingOf(stride.state);
    const Vec2 next =
        stride.position + Vec2{heading.x * walkingSpeed.x, heading.y * walkingSpeed.y} * seconds;
    if (next.x > area.xMax)
        return {stride.position, ParadeState::Left};
    if (next.x < area.xMin)
        return {stride.position, ParadeState::Right};
    if (next.y < area.yMin || next.y > area.yMax)
        return {{next.x, stride.position.y}, bounced(stride.state)};
    return {next, stride.state};
}

WanderArea wanderArea(bool isFlying) {
    return {.xMin = 50, .xMax = 2296, .yMin = groundY, .yMax = isFlying ? 850.0f : 330.0f};
}

int paradeZOrder(float y, bool isFlying, int index) {
    constexpr float ordersPerPoint = 12;
    // A walker at y 230 gets 9528 and one at 330 gets 8328, plus `index`. Flyers count as y 0 and
    // start from 12288.
    return static_cast<int>((screenSize.height - (isFlying ? 0 : y)) * ordersPerPoint) + index;
}

int flyerShadowOpacity(float y) {
    constexpr float goneAt = 750;
    // Gives 255 at 230, 127 at 490 and 0 from 750 up. Flyers may climb to 850, where the
    // difference would be negative without the max.
    return static_cast<int>(std::max(goneAt - y, 0.0f) / (goneAt - groundY) * 255);
}

} // namespace flockbash
