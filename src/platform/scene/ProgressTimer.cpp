/*
 * Draws the part of a sprite's frame that a percentage uncovers. A bar is one box, and a wedge is
 * up to four quads fanned out from the middle. Screen and picture positions are worked out from
 * the same points, so the picture is revealed in place and not stretched.
 */
#include "platform/scene/ProgressTimer.h"

#include "platform/render/Canvas.h"

#include <numbers>

namespace flockbash {

namespace {

/// Where a clock hand, `turns` past twelve, leaves the unit square around its middle.
Vec2 rimAt(float turns) {
    const float radians = turns * 2 * std::numbers::pi_v<float>;
    const Vec2 hand{std::sin(radians), std::cos(radians)};
    // Dividing by twice the longer part stretches the hand to the square's edge. At an eighth of a
    // turn both parts are about 0.707, which gives the corner (1, 1).
    return Vec2{0.5f, 0.5f} + hand / (2 * std::max(std::abs(hand.x), std::abs(hand.y)));
}

} // namespace

Ref<ProgressTimer> ProgressTimer::create(std::string_view frame, Shape shape) {
    auto timer = std::make_shared<ProgressTimer>();
    timer->setFrame(frame);
    timer->shape_ = shape;
    return timer;
}

float ProgressTimer::spanStart() const {
    const float span = percentage_ / 100;
    // At 40 percent, a midpoint of 0.5 starts the span at 0.3, while 0.1 would give -0.1 and is
    // moved to 0. The upper limit cannot fall below 0 because the percentage stays within 100.
    return std::clamp(midpoint_ - span / 2, 0.0f, 1 - span);
}

NodeContent ProgressTimer::content() const { return {.image = frame()->name, .percent = percentage_}; }

void ProgressTimer::draw(Canvas& canvas, const Transform& toScreen, Color color) const {
    if (percentage_ == 0)
        return;
    if (shape_ != Shape::Bar) {
        drawWedge(canvas, toScreen, color);
        return;
    }
    const Rect span{{spanStart() * width(), 0}, {percentage_ / 100 * width(), height()}};
    const float density = frame()->density();
    canvas.drawBox({frame()->texture.get(), color}, toScreen, span,
                   {frame()->region.origin + span.origin * density,
                    {span.size.width * density, span.size.height * density}});
}

void ProgressTimer::drawWedge(Canvas& canvas, const Transform& toScreen, Color color) const {
    const auto corner = [&](Vec2 unit) {
        // An anticlockwise wedge is the clockwise one mirrored left to right, so rimAt serves
        // both.
        const Vec2 point{(shape_ == Shape::Clockwise ? unit.x : 1 - unit.x) * width(), unit.y * height()};
        return Canvas::Corner{toScreen * point, frame()->region.origin +
                                                    Vec2{point.x, height() - point.y} * frame()->density()};
    };
    const auto rim = [&](int eighths) {
        // Angles past the percentage are held at it. At 30 percent the second quad's rim points
        // are 0.25, 0.30 and 0.30 of a turn, so it narrows to a triangle.
        return corner(rimAt(std::min(static_cast<float>(eighths) / 8, percentage_ / 100)));
    };

    for (int quarter = 0; static_cast<float>(quarter) * 25 < percentage_; ++quarter) {
        canvas.drawQuad({frame()->texture.get(), color},
                        {corner({0.5f, 0.5f}), rim(2 * quarter), rim(2 * quarter + 1), rim(2 * quarter + 2)});
    }
}

} // namespace flockbash
