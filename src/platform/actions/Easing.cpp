/*
 * Turns a share of elapsed time into a share of the way, with one closed formula per curve;
 * progress at or past either end is answered before a curve is chosen.
 */
#include "platform/actions/Easing.h"

#include <cmath>
#include <numbers>

namespace flockbash {

namespace {

// Below 0 until t reaches about 0.63 (1.70158 / 2.70158), so the motion first backs away.
float backIn(float t) {
    constexpr float overshoot = 1.70158f;
    return t * t * ((overshoot + 1) * t - overshoot);
}

float elasticOut(float t) {
    constexpr float period = 0.3f;
    return 1 - std::exp2(-10 * t) * std::cos(t * 2 * std::numbers::pi_v<float> / period);
}

} // namespace

float eased(Ease ease, float progress) {
    // Keeps the ends exact: ExponentialIn by itself would give 2^-10, about 0.001, at 0.
    if (progress <= 0)
        return 0;
    if (progress >= 1)
        return 1;
    const float t = progress;
    switch (ease) {
    case Ease::Linear: break;
    case Ease::In: return t * t;
    case Ease::Out: return 1 - (1 - t) * (1 - t);
    case Ease::Smooth: return t * t * (3 - 2 * t);
    case Ease::BackIn: return backIn(t);
    case Ease::BackOut: return 1 - backIn(1 - t);
    case Ease::ElasticOut: return elasticOut(t);
    case Ease::ExponentialIn: return std::exp2(10 * (t - 1));
    case Ease::ExponentialOut: return 1 - std::exp2(-10 * t);
    }
    return t;
}

} // namespace flockbash
