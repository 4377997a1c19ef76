/*
 * Plays by handing the game's wait a condition that also acts: each time the condition runs, it
 * first tests for the end and then, once the pause since the last tap is over, taps. The target is
 * the last visible yellow button while a dialog is on top, and otherwise the visible sign.
 */
#include "support/Pupil.h"

namespace flockbash {

bool Pupil::playUntil(const std::function<bool()>& isDone, double limit) {
    return game_.waitUntil(
        [&] {
            if (isDone())
                return true;
            // nextTap_ starts at 0 and outlives the call, so the first tap comes at once and a
            // later call keeps the pace.
            if (game_.time() >= nextTap_) {
                act();
                nextTap_ = game_.time() + pace_;
            }
            return false;
        },
        limit);
}

bool Pupil::playToDialog(std::string_view name, double limit) {
    return playUntil([&] { return dialog() && dialog()->name() == name; }, limit);
}

bool Pupil::playToMainMenu(double limit) {
    return playUntil([this] { return game_.sceneName() == "MainScene"; }, limit) &&
           game_.waitForScene("MainScene");
}

ToastBox* Pupil::dialog() const {
    // Only the last child counts, so the layer must have at least one.
    return dynamic_cast<ToastBox*>(game_.screen<Layer>().children().back().get());
}

std::optional<Vec2> Pupil::pointer() const {
    const Node* sign = game_.screen<Layer>().childByName("sign");
    if (!sign || !sign->isVisible() || !Rect{{}, screenSize}.contains(sign->position()))
        return std::nullopt;
    return sign->position();
}

void Pupil::act() {
    std::optional<Vec2> point = pointer();
    // A dialog overrules the sign, even while it shows no button to tap.
    if (dialog()) {
        const std::vector<Node*> buttons = game_.showing("box_yellow.png");
        point = buttons.empty() ? std::nullopt : std::optional(buttons.back()->screenBox().middle());
    }
    if (!point)
        return;
    game_.touch(TouchPhase::Began, 0, *point);
    game_.touch(TouchPhase::Ended, 0, *point);
}

} // namespace flockbash
