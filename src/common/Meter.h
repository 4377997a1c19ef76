#pragma once

#include "common/Half.h"
#include "platform/scene/ProgressTimer.h"
#include "platform/text/Label.h"

namespace flockbash {

/// How a value shows on a meter's two tiers of 200, with the red marks of the damage on its way.
struct MeterReading {
    struct Tier {
        Color tint;
        float percentage = 0;
        float damageMidpoint = 0;
        float damagePercentage = 0;
    };
    /// The lower tier, then the one drawn over it. Percentages are not yet clamped.
    std::array<Tier, 2> tiers;
};

MeterReading readMeter(int value, int damage);

/// A box on the centre strip with a trough for bars, which fill outwards from the screen's middle.
/// The bottom half's box is the left one.
class MeterBox : public Sprite {
public:
    /// `troughHeight` is the trough's distance above the box's middle.
    MeterBox(Half half, std::string_view frame, std::string_view lightFrame, float troughHeight);

    /// Transparent until it flashes.
    Sprite* const light;

    /// An empty bar in the trough, over any earlier ones.
    ProgressTimer* addBar(std::string_view frame = "img_mental_bar2.png", Color tint = color::white);

private:
    Node* bed_;
};

/// A player's two-tier meter of HP or points, with the arrow that points to their half.
class Meter : public MeterBox {
public:
    Meter(Half half, std::string_view lightFrame);

    /// The lower tier, then the upper one. All start at 0 %, and the damage bars blink.
    std::array<ProgressTimer*, 2> hpBars{};
    std::array<ProgressTimer*, 2> damageBars{};

    void show(int value, int damage = 0);
    void setLeading(bool isLeading);
    /// The box's light and its arrow blink by turns.
    void flash(int times);

private:
    Sprite* arrow_;
};

/// Adds the strip "centerSprite" between the halves, at z-order 4.
Sprite* addCentreStrip(Node& scene);

/// Adds a half's box to its end of the strip.
template <std::derived_from<MeterBox> Box, class... Arguments>
Box* addToStrip(Node& strip, Half half, Arguments... arguments) {
    const bool isLeft = half == Half::Bottom;
    return strip.add(
        std::make_shared<Box>(half, arguments...),
        {.at = strip.middle() + Vec2{isLeft ? -10 : 10, 0}, .anchor = isLeft ? anchor::right : anchor::left});
}

/// Marks the meter of the side that is ahead, and neither on a tie.
void markLeader(Meter& bottom, int bottomValue, Meter& top, int topValue);

} // namespace flockbash
