#pragma once

#include "platform/scene/Sprite.h"

namespace flockbash {

/// A sprite that shows a percentage of its picture, starting at 0.
class ProgressTimer : public Sprite {
public:
    enum class Shape {
        /// A span of the percentage's length, centred on the midpoint and moved inward to stay inside.
        Bar,
        /// A wedge from twelve o'clock.
        Clockwise,
        Anticlockwise,
    };

    static Ref<ProgressTimer> create(std::string_view frame, Shape shape = Shape::Bar);

    float percentage() const { return percentage_; }
    void setPercentage(float percentage) { percentage_ = std::clamp(percentage, 0.0f, 100.0f); }
    /// From 0, where a bar fills from its left end, to 1.
    void setMidpoint(float midpoint) { midpoint_ = std::clamp(midpoint, 0.0f, 1.0f); }
    /// Where a bar's span starts, from 0 to 1.
    float spanStart() const;

    NodeContent content() const override;

protected:
    void draw(Canvas& canvas, const Transform& toScreen, Color color) const override;

private:
    void drawWedge(Canvas& canvas, const Transform& toScreen, Color color) const;

    Shape shape_ = Shape::Bar;
    float percentage_ = 0;
    float midpoint_ = 0;
};

} // namespace flockbash
