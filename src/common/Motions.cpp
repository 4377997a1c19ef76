/*
 * Composes the game's recurring animations from the platform's basic actions and leaves it to the
 * caller to run them on a node. A step of 0 seconds serves as a jump to a value.
 */
#include "common/Motions.h"

#include "core/Util.h"

namespace flockbash {

ActionPtr hop(float seconds, float height) { return jumpBy(seconds, {}, height); }

ActionPtr pointerHops() { return forever(hop(0.5f, 5)); }

ActionPtr bobForever(float seconds, float height) {
    return forever(sequence(hop(seconds, height), hop(seconds, -height)));
}

ActionPtr spinForever(float seconds) { return forever(rotateBy(seconds, 360)); }

ActionPtr pulseForever() { return forever(sequence(fadeTo(0.5f, 100), fadeIn(0.5f))); }

ActionPtr warningBlink(int opacity, float rest) {
    return forever(sequence(fadeTo(0.5f, opacity), fadeOut(0.5f), delay(rest)));
}

ActionPtr shake(int times, float distance) {
    // The two moves cancel out, so a full run ends where it began; five times take half a second.
    return repeat(times,
                  sequence(moveBy(0, {0, distance}), delay(0.05f), moveBy(0, {0, -distance}), delay(0.05f)));
}

ActionPtr springScale(float from, float to) {
    return sequence(scaleTo(0, from), scaleTo(0.5f, to, Ease::ElasticOut));
}

ActionPtr fadeAway(float seconds) { return sequence(fadeOut(seconds), removeSelf()); }

ActionPtr sound(std::string file) {
    // The callback owns the file name, because it runs after this function has returned.
    return call([file = std::move(file)] { Util::playEffect(file); });
}

} // namespace flockbash
