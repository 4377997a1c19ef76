/*
 * Builds transforms from position, angle and scale, maps points back through them, and finds the
 * upright box around a transformed rectangle.
 */
#include "platform/Geometry.h"

#include <numbers>

namespace flockbash {

Transform Transform::from(Vec2 position, float degrees, Vec2 scale) {
    if (degrees == 0)
        return {{scale.x, 0}, {0, scale.y}, position};
    // Half of the screen is drawn upside down, and should stay on whole pixels.
    if (degrees == 180)
        return {{-scale.x, 0}, {0, -scale.y}, position};
    const float radians = degrees * std::numbers::pi_v<float> / 180;
    const float cosine = std::cos(radians);
    const float sine = std::sin(radians);
    // Positive angles turn clockwise with y pointing up: 90 degrees sends the x axis to about {0,
    // -1}.
    return {Vec2{cosine, -sine} * scale.x, Vec2{sine, cosine} * scale.y, position};
}

// Removes the move, then solves for the two axis factors by Cramer's rule.
Vec2 Transform::undo(Vec2 point) const {
    const Vec2 offset = point - origin;
    const float determinant = xAxis.x * yAxis.y - yAxis.x * xAxis.y;
    return Vec2{offset.x * yAxis.y - offset.y * yAxis.x, offset.y * xAxis.x - offset.x * xAxis.y} /
           determinant;
}

Rect Transform::bounds(const Rect& rect) const {
    const Vec2 middle = *this * rect.middle();
    const Vec2 half = rect.size.middle();
    // Absolute values add up the farthest reach of the corners. A 10 by 10 square turned by 45
    // degrees reaches about 7.07 each way.
    const Vec2 reach{std::abs(xAxis.x) * half.x + std::abs(yAxis.x) * half.y,
                     std::abs(xAxis.y) * half.x + std::abs(yAxis.y) * half.y};
    return Rect::between(middle - reach, middle + reach);
}

} // namespace flockbash
