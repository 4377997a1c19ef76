// The actions that change one thing about a node over a stretch of time.

#include "platform/actions/Actions.h"
#include "platform/scene/ProgressTimer.h"

namespace flockbash {

namespace {

/// Frames never add up exactly; an action this near its end has ended.
constexpr double endTolerance = 1e-4;

/// `begin(node)` returns what `apply(node, state, progress)` needs to know about the start.
template <class Begin, class Apply>
class Tween final : public Action {
public:
    Tween(float seconds, Ease ease, Begin begin, Apply apply)
        : duration_(std::max(seconds, 0.0f)), ease_(ease), begin_(std::move(begin)),
          apply_(std::move(apply)) {}

    bool advance(const Task& task, float& seconds) override {
        // The start is read on the first step, not at construction, so the tween sets out from
        // wherever the node is by then.
        if (!state_)
            state_ = begin_(*task.node);
        elapsed_ += seconds;
        if (elapsed_ < duration_ - endTolerance) {
            apply_(*task.node, *state_, eased(ease_, static_cast<float>(elapsed_ / duration_)));
            return false;
        }
        // Exactly 1, whatever the curve or the last frame's length, so the node lands on its end
        // value.
        apply_(*task.node, *state_, 1.0f);
        // Hands back the time it did not use: with a duration of 1, 0.9 elapsed and a step of
        // 0.25, 0.15 is left. Ending early within the tolerance leaves 0.
        seconds = static_cast<float>(std::max(elapsed_ - duration_, 0.0));
        // Cleared so that the same action can run again, with a newly read start.
        elapsed_ = 0;
        state_.reset();
        return true;
    }

private:
    double duration_;
    double elapsed_ = 0;
    Ease ease_;
    Begin begin_;
    Apply apply_;
    // Empty between runs; holds whatever `begin` returned during one.
    std::optional<std::invoke_result_t<Begin, Node&>> state_;
};

template <class Begin, class Apply>
ActionPtr tween(float seconds, Ease ease, Begin begin, Apply apply) {
    return std::make_unique<Tween<Begin, Apply>>(seconds, ease, std::move(begin), std::move(apply));
}

/// Moves a node by `path(start, progress)`. Whatever else moves it meanwhile shifts the whole path.
template <class Path>
ActionPtr travel(float seconds, Ease ease, Path path) {
    // `start` stays fixed for the path to measure from, `base` is the start shifted by outside
    // moves, and `last` is the position this tween set most recently.
    struct Trip {
        Vec2 start, base, last;
    };
    return tween(
        seconds, ease,
        [](Node& node) {
            return Trip{node.position(), node.position(), node.position()};
        },
        [path](Node& node, Trip& trip, float t) {
            // Whatever the node moved since the last step was done by something else. If `last`
            // was 10 and the node is at 13, the base shifts by 3, and so does the rest of the
            // path, its end included.
            trip.base += node.position() - trip.last;
            trip.last = trip.base + path(trip.start, t);
            node.setPosition(trip.last);
        });
}

Vec2 arcs(float height, int jumps, float t) {
    const float along = t * static_cast<float>(jumps);
    const float inArc = along - std::floor(along);
    return {0, 4 * height * inArc * (1 - inArc)};
}

// Tween keeps its state in an optional, which cannot hold void, so a tween without a start still
// returns a value.
float noState(Node& /*node*/) { return 0; }

} // namespace

ActionPtr delay(float seconds) {
    return tween(seconds, Ease::Linear, noState, [](Node&, float, float) {});
}

ActionPtr moveBy(float seconds, Vec2 offset, Ease ease) {
    return travel(seconds, ease, [offset](Vec2, float t) { return offset * t; });
}

ActionPtr moveTo(float seconds, Vec2 target, Ease ease) {
    return travel(seconds, ease, [target](Vec2 start, float t) { return (target - start) * t; });
}

ActionPtr jumpBy(float seconds, Vec2 offset, float height, int jumps) {
    return travel(seconds, Ease::Linear, [=](Vec2, float t) { return offset * t + arcs(height, jumps, t); });
}

ActionPtr jumpTo(float seconds, Vec2 target, float height) {
    return travel(seconds, Ease::Linear,
                  [=](Vec2 start, float t) { return (target - start) * t + arcs(height, 1, t); });
}

ActionPtr bezierTo(float seconds, Vec2 firstControl, Vec2 secondControl, Vec2 target) {
    // A cubic Bezier curve as an offset from the start: each point has the start subtracted, which
    // cancels the start's own term. At t = 1 only the target's weight is left.
    return travel(seconds, Ease::Linear, [=](Vec2 start, float t) {
        const float rest = 1 - t;
        return (firstControl - start) * (3 * rest * rest * t) + (secondControl - start) * (3 * rest * t * t) +
               (target - start) * (t * t * t);
    });
}

ActionPtr rotateBy(float seconds, float degrees) {
    // Whole turns are dropped, or an endless spin would use up a float's precision.
    return tween(
        seconds, Ease::Linear, [](Node& node) { return std::fmod(node.rotation(), 360.0f); },
        [degrees](Node& node, float from, float t) { node.setRotation(from + degrees * t); });
}

// Goes straight from one number to the other, not the shorter way round: from 350 to 10 it turns
// back by 340 degrees.
ActionPtr rotateTo(float seconds, float degrees) {
    return tween(
        seconds, Ease::Linear, [](Node& node) { return node.rotation(); },
        [degrees](Node& node, float from, float t) { node.setRotation(std::lerp(from, degrees, t)); });
}

ActionPtr scaleTo(float seconds, float scale, Ease ease) { return scaleTo(seconds, {scale, scale}, ease); }

ActionPtr scaleTo(float seconds, Vec2 scale, Ease ease) {
    return tween(
        seconds, ease, [](Node& node) { return node.scale(); },
        [scale](Node& node, Vec2 from, float t) {
            node.setScale({std::lerp(from.x, scale.x, t), std::lerp(from.y, scale.y, t)});
        });
}

ActionPtr fadeTo(float seconds, int opacity) {
    return tween(
        seconds, Ease::Linear, [](Node& node) { return node.opacity(); },
        [opacity](Node& node, int from, float t) {
            // The cast drops the fraction of the change: from 255 to 0 at t = 0.5, -127.5 becomes
            // -127 and the opacity 128. At t = 1 the change is whole.
            node.setOpacity(from + static_cast<int>(static_cast<float>(opacity - from) * t));
        });
}

ActionPtr fadeIn(float seconds) { return fadeTo(seconds, 255); }
ActionPtr fadeOut(float seconds) { return fadeTo(seconds, 0); }

ActionPtr progressTo(float seconds, float percentage) {
    // This cast throws on the first step if the node is no ProgressTimer, which is what lets the
    // later steps use the unchecked static_cast.
    return tween(
        seconds, Ease::Linear, [](Node& node) { return dynamic_cast<ProgressTimer&>(node).percentage(); },
        [percentage](Node& node, float from, float t) {
            static_cast<ProgressTimer&>(node).setPercentage(std::lerp(from, percentage, t));
        });
}

ActionPtr animate(Ref<const FrameAnimation> animation) {
    // Count and length are read before the animation is moved into the lambda below.
    const std::size_t count = animation->frames.size();
    const float seconds = animation->secondsPerFrame * static_cast<float>(count);
    return tween(
        seconds, Ease::Linear, [](Node& node) { return &dynamic_cast<Sprite&>(node); },
        [animation = std::move(animation), count](Node&, Sprite* sprite, float t) {
            // Each frame gets an equal share: of 4 frames, t = 0.5 shows index 2. At t = 1 the
            // index equals the count, so the last frame set stays; an empty animation sets none.
            const auto index = static_cast<std::size_t>(t * static_cast<float>(count));
            if (index < count)
                sprite->setFrame(animation->frames[index]);
        });
}

} // namespace flockbash
