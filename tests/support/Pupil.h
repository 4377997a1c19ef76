#pragma once

#include "core/ToastBox.h"
#include "support/Game.h"

namespace flockbash {

/// Takes the tutorial as a newcomer would: answers each dialog, and otherwise taps where the pointer is.
class Pupil {
public:
    /// It rests for `pace` seconds between taps.
    explicit Pupil(Game& game, double pace = 0.3) : game_(game), pace_(pace) {}

    /// Plays until `isDone`. False if that takes more than `limit` seconds.
    bool playUntil(const std::function<bool()>& isDone, double limit);
    /// Plays until the dialog of that name opens, and leaves it open.
    bool playToDialog(std::string_view name, double limit = 120);
    /// Plays until the main menu has faded in.
    bool playToMainMenu(double limit = 120);

    /// The open dialog, or null.
    ToastBox* dialog() const;
    /// Where the pointer is, while it shows.
    std::optional<Vec2> pointer() const;
    /// One tap, if there is anything to tap. No time passes.
    void act();

private:
    Game& game_;
    double pace_;
    double nextTap_ = 0;
};

} // namespace flockbash
