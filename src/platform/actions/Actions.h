#pragma once

#include "platform/Geometry.h"
#include "platform/Ref.h"
#include "platform/actions/Action.h"
#include "platform/actions/Easing.h"

#include <concepts>
#include <functional>
#include <vector>

// The actions that Node::runAction plays. Times are seconds, and a time of 0 or less means "at once".
// Each starts from whatever state its node is in when its turn comes.

namespace flockbash {

struct FrameAnimation;

ActionPtr delay(float seconds);
ActionPtr call(std::function<void()> function);
ActionPtr removeSelf();

// Moves and jumps that run together on one node add up.
ActionPtr moveBy(float seconds, Vec2 offset, Ease ease = Ease::Linear);
ActionPtr moveTo(float seconds, Vec2 target, Ease ease = Ease::Linear);
ActionPtr jumpBy(float seconds, Vec2 offset, float height, int jumps = 1);
ActionPtr jumpTo(float seconds, Vec2 target, float height);
ActionPtr bezierTo(float seconds, Vec2 firstControl, Vec2 secondControl, Vec2 target);

ActionPtr rotateBy(float seconds, float degrees);
ActionPtr rotateTo(float seconds, float degrees);
ActionPtr scaleTo(float seconds, float scale, Ease ease = Ease::Linear);
ActionPtr scaleTo(float seconds, Vec2 scale, Ease ease = Ease::Linear);

ActionPtr fadeTo(float seconds, int opacity);
ActionPtr fadeIn(float seconds);
ActionPtr fadeOut(float seconds);

/// For a ProgressTimer.
ActionPtr progressTo(float seconds, float percentage);
/// For a Sprite: shows the frames once.
ActionPtr animate(Ref<const FrameAnimation> animation);

/// One after the other. Time left over by one goes to the next.
ActionPtr sequence(std::vector<ActionPtr> steps);
/// All at once, until the last has finished.
ActionPtr together(std::vector<ActionPtr> actions);
ActionPtr repeat(int times, ActionPtr action);
ActionPtr forever(ActionPtr action);
/// Plays `action` at `*speed` times its pace. Whoever shares `speed` may change it on the way.
ActionPtr atSpeed(Ref<const float> speed, ActionPtr action);

std::vector<ActionPtr> actionList(std::same_as<ActionPtr> auto... actions) {
    std::vector<ActionPtr> list;
    list.reserve(sizeof...(actions));
    (list.push_back(std::move(actions)), ...);
    return list;
}

ActionPtr sequence(std::same_as<ActionPtr> auto... steps) {
    return sequence(actionList(std::move(steps)...));
}
ActionPtr together(std::same_as<ActionPtr> auto... actions) {
    return together(actionList(std::move(actions)...));
}

/// The commonest sequence of all: a delay, then a call.
ActionPtr after(float seconds, std::function<void()> function);

} // namespace flockbash
