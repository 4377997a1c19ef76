#pragma once

#include "platform/Ref.h"
#include "platform/actions/Action.h"

#include <array>
#include <vector>

namespace flockbash {

/// Steps every action, then every per-frame update, then every timer, each in the order started.
/// What is started during a step waits for the next one.
class Scheduler {
public:
    void add(Ref<Task> task);
    void step(float seconds);

    /// Holds everything. A node that was paused by itself stays paused after resumeAll.
    void pauseAll() { isPaused_ = true; }
    void resumeAll() { isPaused_ = false; }
    bool isPaused() const { return isPaused_; }

    void setTimeScale(float scale) { timeScale_ = scale; }
    float timeScale() const { return timeScale_; }

private:
    std::array<std::vector<Ref<Task>>, 3> lanes_;
    float timeScale_ = 1;
    bool isPaused_ = false;
};

Scheduler& scheduler();

} // namespace flockbash
