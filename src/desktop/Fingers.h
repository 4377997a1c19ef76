#pragma once

#include "platform/input/Touch.h"

#include <SDL.h>

#include <array>
#include <optional>

namespace flockbash {

/// Turns the mouse and the touch screen into the game's fingers. The mouse is finger 0, and each real
/// touch takes the lowest number that is free.
class Fingers {
public:
    /// Ignores events of any other kind.
    void handle(const SDL_Event& event, Size window);
    void cancelAll();

private:
    void report(TouchPhase phase, SDL_FingerID source, Vec2 shareOfWindow);

    /// By finger: the touch, or the mouse, that is down.
    std::array<std::optional<SDL_FingerID>, 10> sources_;
};

} // namespace flockbash
