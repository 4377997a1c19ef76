#pragma once

#include <memory>

namespace flockbash {

class Node;
class Action;
using ActionPtr = std::unique_ptr<Action>;

/// One action at work on one node. The node stops it and the scheduler steps it.
struct Task {
    /// The scheduler steps the lanes in this order.
    enum class Lane { Action, Update, Timer };

    Node* node;
    ActionPtr action;
    Lane lane;
    int tag;
    bool isStopped = false;
};

/// Something that happens to a node over time. Actions.h has the ones to build with.
class Action {
public:
    virtual ~Action() = default;

    /// Plays for up to `seconds`. On finishing it returns true, leaves the unused time in `seconds`
    /// and is ready to play again.
    virtual bool advance(const Task& task, float& seconds) = 0;
};

} // namespace flockbash
