#pragma once

#include "platform/scene/Node.h"

#include <array>

namespace flockbash {

/// The two players' ends of the screen. Each is laid out as the bottom one is; the top one is then turned.
enum class Half { Bottom, Top };

constexpr std::array<Half, 2> bothHalves{Half::Bottom, Half::Top};
constexpr Size halfSize{614, 467};
constexpr Vec2 halfCentre = halfSize.middle();

constexpr Half opposite(Half half) { return half == Half::Bottom ? Half::Top : Half::Bottom; }
/// The rotation of whatever faces that half's player.
constexpr float facing(Half half) { return half == Half::Top ? 180 : 0; }
/// The sign of y on the screen for what rises in that player's eyes.
constexpr float upwards(Half half) { return half == Half::Top ? -1 : 1; }

/// Where a point of a half shows on the screen.
constexpr Vec2 onScreen(Half half, Vec2 point) {
    return half == Half::Top ? Vec2{screenSize.width - point.x, screenSize.height - point.y} : point;
}

constexpr Half halfAt(Vec2 screenPoint) { return screenPoint.y < screenCentre.y ? Half::Bottom : Half::Top; }

/// A touch in the coordinates of the half that it lies in. Touches are mirrored pixel for pixel.
constexpr Vec2 touchInHalf(Vec2 screenPoint) {
    return halfAt(screenPoint) == Half::Top ? onScreen(Half::Top, screenPoint) - Vec2{1, 1} : screenPoint;
}

/// The screen point where fire lands on that half's meter.
constexpr Vec2 meterTarget(Half half) { return onScreen(half, {153.5f, 532}); }

/// Adds the window that shows one half, turned if it is the top one. Returns the node to fill.
Node* addHalfWindow(Node& scene, Half half);

} // namespace flockbash
