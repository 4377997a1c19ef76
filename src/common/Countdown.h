#pragma once

#include "platform/scene/Node.h"

namespace flockbash {

struct Countdown {
    /// Only one half of the screen need make the noise.
    bool hasSound = true;
    float textRotation = 0;
    /// Called after five seconds, when the doors have opened.
    std::function<void()> onOpen{};
};

/// Shuts two doors over a half at z-order 6, counts "3", "2", "1", "GO!" on them, and opens them.
void showCountdownDoors(Node& halfLayer, Countdown countdown);

} // namespace flockbash
