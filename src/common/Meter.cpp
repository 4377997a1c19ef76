/*
 * Turns a value and its pending damage into lengths and colours of bars, and draws them on a box
 * that is mirrored for the bottom half. Meter::show sends its numbers through readMeter, which
 * draws nothing, and copies the two resulting tiers onto bars made once in the constructor.
 * Leading and flashing touch the frame, the arrow and the light but no bar, so they need no fixed
 * order with show.
 */
#include "common/Meter.h"

#include "common/Effects.h"
#include "platform/actions/Actions.h"
#include "platform/render/Caches.h"

namespace flockbash {

MeterReading readMeter(int value, int damage) {
    constexpr int tierPoints = 200;
    const auto percentage = [](int points) { return static_cast<float>(points) * 100 / tierPoints; };
    // A tier whose top `damage` points are marked.
    const auto marked = [&](Color tint, int points) {
        // The mark is placed by its centre. With 150 points and 40 damage the centre is 130, which
        // gives midpoint 0.65 and 20 %, the stretch from 110 to 150.
        const float middle = static_cast<float>(points) - static_cast<float>(damage) / 2;
        return MeterReading::Tier{tint, percentage(points), middle / tierPoints, percentage(damage)};
    };
    // Exactly 200 still fits the lower tier. The second tier keeps its zero defaults, which
    // empties upper bars that an earlier, higher value had filled.
    if (value <= tierPoints)
        return {{marked(color::barGreen, value), {color::barBlue}}};

    // Above 400 the colours move up one step: 450 gives a full blue tier under an orange one at 25
    // %.
    const bool isThirdTier = value > 2 * tierPoints;
    const int upperPoints = value - (isThirdTier ? 2 : 1) * tierPoints;
    MeterReading::Tier lower{isThirdTier ? color::barBlue : color::barGreen, 100};
    MeterReading::Tier upper = marked(isThirdTier ? color::barOrange : color::barBlue, upperPoints);
    // Damage larger than the upper tier spills into the lower one. For 230 with 50 damage, the
    // whole upper 15 % is marked from its start, and the other 20 points mark the last 10 % of the
    // lower tier.
    if (damage > upperPoints) {
        upper.damageMidpoint = 0;
        upper.damagePercentage = upper.percentage;
        lower.damageMidpoint = 1;
        lower.damagePercentage = percentage(damage - upperPoints);
    }
    return {{lower, upper}};
}

MeterBox::MeterBox(Half half, std::string_view frame, std::string_view lightFrame, float troughHeight)
    : Sprite(frameCache().get(frame)), light(add(makeGlow(lightFrame), {.opacity = 0, .name = "light"})) {
    const float outwards = half == Half::Bottom ? -1 : 1;
    add(Sprite::fromFrame("img_mental_bar_back2.png"), {.at = middle() + Vec2{0, troughHeight}})
        ->setScaleX(outwards);
    bed_ = add(Sprite::fromFrame("img_mental_bar3.png"), {.at = middle() + Vec2{5 * outwards, troughHeight}});
    bed_->setScaleX(outwards);
}

// The bar hangs on the bed, not on the box, so it inherits the bed's mirroring and fills to the
// left for the bottom half.
ProgressTimer* MeterBox::addBar(std::string_view frame, Color tint) {
    return bed_->add(ProgressTimer::create(frame), {.anchor = anchor::bottomLeft, .tint = tint});
}

Meter::Meter(Half half, std::string_view lightFrame)
    : MeterBox(half, "img_hpback_gray.png", lightFrame, half == Half::Bottom ? -13 : 13),
      arrow_(add(Sprite::fromFrame("img_arrow_gray.png"),
                 {.at = {middle().x, 3}, .anchor = anchor::top, .name = "arrow"})) {
    if (half == Half::Top) {
        arrow_->setY(height() - 3);
        arrow_->setAnchor(anchor::bottom);
        arrow_->flipY();
    }
    // The order of adding is the drawing order: the upper tier's bars must come after both lower
    // ones to cover them.
    for (std::size_t tier = 0; tier < hpBars.size(); ++tier) {
        hpBars[tier] = addBar("img_mental_bar2.png", tier == 0 ? color::barGreen : color::barBlue);
        damageBars[tier] = addBar("img_mental_bar2.png", {227, 25, 34});
        damageBars[tier]->runAction(forever(sequence(fadeOut(0.5f), fadeIn(0.5f))));
    }
}

void Meter::show(int value, int damage) {
    const MeterReading reading = readMeter(value, damage);
    for (std::size_t tier = 0; tier < hpBars.size(); ++tier) {
        hpBars[tier]->setTint(reading.tiers[tier].tint);
        hpBars[tier]->setPercentage(reading.tiers[tier].percentage);
        damageBars[tier]->setMidpoint(reading.tiers[tier].damageMidpoint);
        damageBars[tier]->setPercentage(reading.tiers[tier].damagePercentage);
    }
}

void Meter::setLeading(bool isLeading) {
    setFrame(isLeading ? "img_hpback_yellow.png" : "img_hpback_gray.png");
    arrow_->setFrame(isLeading ? "img_arrow_yellow.png" : "img_arrow_gray.png");
}

void Meter::flash(int times) {
    const auto blink = [times](Node& node, int first, int second) {
        // A new flash replaces one still running, so that two blinks never fight over the same
        // opacity.
        node.stopAllActions();
        node.runAction(
            repeat(times, sequence(fadeTo(0, first), delay(0.1f), fadeTo(0, second), delay(0.1f))));
    };
    // The second opacity is the one that remains afterwards: the light ends dark and the arrow
    // visible. A blink takes 0.2 seconds, so five take one second.
    blink(*light, 255, 0);
    blink(*arrow_, 0, 255);
}

Sprite* addCentreStrip(Node& scene) {
    return scene.add(Sprite::fromFrame("img_game_center.png"),
                     {.at = screenCentre, .z = 4, .name = "centerSprite"});
}

void markLeader(Meter& bottom, int bottomValue, Meter& top, int topValue) {
    bottom.setLeading(bottomValue > topValue);
    top.setLeading(topValue > bottomValue);
}

} // namespace flockbash
