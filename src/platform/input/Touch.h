#pragma once

#include "platform/Geometry.h"

namespace flockbash {

/// One finger, in screen points.
struct Touch {
    int id = 0;
    Vec2 location;
};

enum class TouchPhase { Began, Moved, Ended, Cancelled };

/// How a node listens for touches.
enum class TouchMode {
    None,
    /// onTouchBegan and what follows; a touch that it takes reaches nothing below.
    Swallow,
    /// The same, but the nodes below hear the touch too.
    Share,
    /// onTouchesBegan, with the touches that nobody swallowed.
    AllAtOnce,
};

enum class Key { Back };

} // namespace flockbash
