// Calls, and the actions that are made of other actions.

#include "platform/actions/Actions.h"

#include "platform/scene/Node.h"

namespace flockbash {

namespace {

// Takes no time: `seconds` is left as it was, so the next step of a sequence gets all of it in the
// same frame.
class Call final : public Action {
public:
    explicit Call(std::function<void()> function) : function_(std::move(function)) {}

    bool advance(const Task& /*task*/, float& /*seconds*/) override {
        function_();
        return true;
    }

private:
    std::function<void()> function_;
};

class RemoveSelf final : public Action {
public:
    bool advance(const Task& task, float& /*seconds*/) override {
        task.node->removeFromParent();
        return true;
    }
};

class Sequence final : public Action {
public:
    explicit Sequence(std::vector<ActionPtr> steps) : steps_(std::move(steps)) {}

    bool advance(const Task& task, float& seconds) override {
        for (; current_ < steps_.size(); ++current_) {
            // Asked before each step, because an earlier one, such as a call, may have stopped the
            // task; the steps after it must then not run.
            if (task.isStopped || !steps_[current_]->advance(task, seconds))
                return false;
        }
        // Back to the first step, as Repeat and Forever play the same object again.
        current_ = 0;
        return true;
    }

private:
    std::vector<ActionPtr> steps_;
    std::size_t current_ = 0;
};

// Each action gets the full time, on its own copy, and those that have finished sit out until the
// last one is done.
class Together final : public Action {
public:
    explicit Together(std::vector<ActionPtr> actions)
        : actions_(std::move(actions)), isDone_(actions_.size()) {}

    bool advance(const Task& task, float& seconds) override {
        float leastLeft = seconds;
        for (std::size_t i = 0; i < actions_.size() && !task.isStopped; ++i) {
            if (isDone_[i])
                continue;
            float left = seconds;
            isDone_[i] = actions_[i]->advance(task, left);
            // The slowest action decides what is left over. If two finish within a step of 1
            // second, leaving 0.7 and 0.2, then 0.2 is passed on.
            leastLeft = std::min(leastLeft, left);
        }
        if (std::find(isDone_.begin(), isDone_.end(), false) != isDone_.end())
            return false;
        // Cleared for the next play. An empty list comes straight here and finishes at once with
        // its time untouched.
        isDone_.assign(actions_.size(), false);
        seconds = leastLeft;
        return true;
    }

private:
    std::vector<ActionPtr> actions_;
    std::vector<bool> isDone_;
};

// Laps follow each other within one frame as long as time remains. With `times` at 0 or less it
// finishes at once and never plays the action.
class Repeat final : public Action {
public:
    Repeat(int times, ActionPtr action) : action_(std::move(action)), times_(times) {}

    bool advance(const Task& task, float& seconds) override {
        for (; done_ < times_; ++done_) {
            if (task.isStopped || !action_->advance(task, seconds))
                return false;
        }
        done_ = 0;
        return true;
    }

private:
    ActionPtr action_;
    int times_;
    int done_ = 0;
};

// Never reports that it has finished, so a step placed after it in a sequence is not reached.
class Forever final : public Action {
public:
    explicit Forever(ActionPtr action) : action_(std::move(action)) {}

    bool advance(const Task& task, float& seconds) override {
        // A lap that takes no time would never use the frame up, so it gets one turn a frame.
        float before;
        // With 1 second to spend, a lap of 0.6 is followed by another that gets 0.4. A lap that
        // leaves `seconds` unchanged ends the loop until the next frame.
        do {
            before = seconds;
        } while (action_->advance(task, seconds) && !task.isStopped && seconds < before);
        return false;
    }

private:
    ActionPtr action_;
};

class AtSpeed final : public Action {
public:
    AtSpeed(Ref<const float> speed, ActionPtr action)
        : speed_(std::move(speed)), action_(std::move(action)) {}

    bool advance(const Task& task, float& seconds) override {
        // Read once per step, so a change by another holder of `speed` takes effect from the next
        // step on. Sharing ownership keeps the value alive as long as this action.
        const float speed = *speed_;
        float scaled = seconds * speed;
        if (!action_->advance(task, scaled))
            return false;
        // Turns leftover time back into real time: at speed 2, 0.5 seconds become 1; if the action
        // uses 0.6 of that, the 0.4 left is 0.2 real seconds. At speed 0 there is nothing to
        // divide by, and `seconds` stays as it came.
        if (speed > 0)
            seconds = scaled / speed;
        return true;
    }

private:
    Ref<const float> speed_;
    ActionPtr action_;
};

} // namespace

ActionPtr call(std::function<void()> function) { return std::make_unique<Call>(std::move(function)); }
ActionPtr removeSelf() { return std::make_unique<RemoveSelf>(); }
ActionPtr sequence(std::vector<ActionPtr> steps) { return std::make_unique<Sequence>(std::move(steps)); }
ActionPtr together(std::vector<ActionPtr> actions) { return std::make_unique<Together>(std::move(actions)); }
ActionPtr repeat(int times, ActionPtr action) { return std::make_unique<Repeat>(times, std::move(action)); }
ActionPtr forever(ActionPtr action) { return std::make_unique<Forever>(std::move(action)); }

ActionPtr atSpeed(Ref<const float> speed, ActionPtr action) {
    return std::make_unique<AtSpeed>(std::move(speed), std::move(action));
}

ActionPtr after(float seconds, std::function<void()> function) {
    return sequence(delay(seconds), call(std::move(function)));
}

} // namespace flockbash
