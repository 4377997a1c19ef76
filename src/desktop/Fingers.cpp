/*
 * Translates SDL's mouse and touch events into numbered touches for the director's input. handle()
 * turns a position into a share of the window, and report() finds the finger number for its source
 * and scales the share to the game's screen. A number is held from press to release, so the moves
 * in between reach the game under the same one.
 */
#include "desktop/Fingers.h"

#include "platform/scene/Director.h"

namespace flockbash {

namespace {

// The mouse shares the table with real touches, so it needs an id of its own.
constexpr SDL_FingerID mouse = std::numeric_limits<SDL_FingerID>::min();

void send(TouchPhase phase, const Touch& touch) { director().input().touch(phase, {&touch, 1}); }

} // namespace

void Fingers::handle(const SDL_Event& event, Size window) {
    const auto share = [&](int x, int y) {
        return Vec2{static_cast<float>(x) / window.width, static_cast<float>(y) / window.height};
    };
    const auto reportFinger = [&](TouchPhase phase) {
        // A trackpad reports fingers too, but they are not on the screen.
        if (SDL_GetTouchDeviceType(event.tfinger.touchId) == SDL_TOUCH_DEVICE_DIRECT)
            report(phase, event.tfinger.fingerId, {event.tfinger.x, event.tfinger.y});
    };

    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // SDL can also make mouse events out of touches; those are left out, or one tap would
        // count twice.
        if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID) {
            report(event.type == SDL_MOUSEBUTTONDOWN ? TouchPhase::Began : TouchPhase::Ended, mouse,
                   share(event.button.x, event.button.y));
        }
        break;
    case SDL_MOUSEMOTION: report(TouchPhase::Moved, mouse, share(event.motion.x, event.motion.y)); break;
    case SDL_FINGERDOWN: reportFinger(TouchPhase::Began); break;
    case SDL_FINGERMOTION: reportFinger(TouchPhase::Moved); break;
    case SDL_FINGERUP: reportFinger(TouchPhase::Ended); break;
    default: break;
    }
}

void Fingers::report(TouchPhase phase, SDL_FingerID source, Vec2 shareOfWindow) {
    // Only a press may claim a free place. Moves and releases of an unknown source end below,
    // which is why a mouse that hovers with no button down reports nothing. With all ten places
    // taken, a new touch is dropped too.
    auto finger = std::ranges::find(sources_, std::optional(source));
    if (finger == sources_.end() && phase == TouchPhase::Began) {
        finger = std::ranges::find(sources_, std::optional<SDL_FingerID>());
        // The mouse plays finger 0 or none. Nothing is recorded here, so the rest of this press is
        // ignored as well.
        if (source == mouse && finger != sources_.begin())
            return;
    }
    if (finger == sources_.end())
        return;

    *finger = phase == TouchPhase::Ended ? std::nullopt : std::optional(source);
    // Window y runs down and the game's runs up: a share of 0.25 from the top becomes 0.75 of the
    // screen's height.
    send(phase, {static_cast<int>(finger - sources_.begin()),
                 {shareOfWindow.x * screenSize.width, (1 - shareOfWindow.y) * screenSize.height}});
}

// Cancels all ten numbers, whether down or not. With the table then empty, a late move or release
// of an old touch is ignored.
void Fingers::cancelAll() {
    for (std::size_t finger = 0; finger < sources_.size(); ++finger)
        send(TouchPhase::Cancelled, {static_cast<int>(finger)});
    sources_ = {};
}

} // namespace flockbash
