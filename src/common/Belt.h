#pragma once

#include "platform/scene/Node.h"

namespace flockbash {

/// A conveyor belt across a half, running to the right.
struct Belt {
    /// The height of its wheels' axles.
    float y;
    /// How long a point of it takes to cross the screen at speed 1.
    float crossingSeconds;
    int wheelZ;
    int beltZ;
    /// Shared with whoever changes it, and with whatever rides on the belt.
    Ref<const float> speed = std::make_shared<float>(1.0f);
};

void addBelt(Node& parent, const Belt& belt);

} // namespace flockbash
