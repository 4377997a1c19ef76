/*
 * Advances started tasks lane by lane with scaled time, marks those that finish, and removes the
 * marked ones only after the last lane, so that indexes hold during the walk.
 */
#include "platform/actions/Scheduler.h"

#include "platform/scene/Node.h"

namespace flockbash {

void Scheduler::add(Ref<Task> task) {
    lanes_[static_cast<std::size_t>(task->lane)].push_back(std::move(task));
}

void Scheduler::step(float seconds) {
    const float scaled = seconds * timeScale_;
    // Counted for all lanes up front, so a task that an action adds to a later lane waits too.
    const std::array startedBefore{lanes_[0].size(), lanes_[1].size(), lanes_[2].size()};
    for (std::size_t lane = 0; lane < lanes_.size(); ++lane) {
        // By index: a task may start others, which moves the list.
        for (std::size_t i = 0; i < startedBefore[lane] && !isPaused_; ++i) {
            Task& task = *lanes_[lane][i];
            if (task.isStopped || !task.node->isActive())
                continue;
            // A fresh copy for each task, since advance may change it.
            float left = scaled;
            if (task.action->advance(task, left))
                task.isStopped = true;
        }
    }
    for (auto& tasks : lanes_)
        std::erase_if(tasks, [](const Ref<Task>& task) { return task->isStopped; });
}

} // namespace flockbash
