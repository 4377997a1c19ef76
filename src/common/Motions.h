#pragma once

#include "platform/actions/Actions.h"

#include <string>

// Small actions that recur all over the game.

namespace flockbash {

/// One jump on the spot; a negative height dips.
ActionPtr hop(float seconds, float height);
/// The hop of a pointer that asks for a tap.
ActionPtr pointerHops();
/// A hop of `height` and then one of minus that, each taking `seconds`, for ever.
ActionPtr bobForever(float seconds, float height);
/// One turn every `seconds`.
ActionPtr spinForever(float seconds);
/// To opacity 100 and back to full, once a second.
ActionPtr pulseForever();
/// To the first opacity and back to 0 within a second, then a rest; for ever.
ActionPtr warningBlink(int opacity, float rest);
/// Jerks up by `distance` and back, ten times a second.
ActionPtr shake(int times, float distance);
/// Jumps to scale `from` and springs to `to` in half a second.
ActionPtr springScale(float from, float to);
/// Fades out, then removes its node.
ActionPtr fadeAway(float seconds);
/// Plays an effect, as one step of a sequence.
ActionPtr sound(std::string file);

} // namespace flockbash
