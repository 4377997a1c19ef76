#pragma once

#include "common/Sheep.h"
#include "support/Game.h"

namespace flockbash {

/// Plays the run screen as a person would: by what it sees, and through touches.
class RunPlayer {
public:
    struct Style {
        /// The frames that it waits after a tap, at most; it picks a number up to this by chance.
        int hesitation = 0;
        /// How many taps in a hundred go to any sheep at all, in place of the lowest.
        int blunders = 0;
        /// Otherwise head sheep pile up until the time is up.
        bool tapsHeads = true;
    };

    RunPlayer(Game& game, Style style, unsigned seed = 1) : game_(game), style_(style), luck_(seed) {}

    /// Presses READY and waits for the hero panel to go.
    void start();
    /// Plays until `isDone`. False if that takes more than `limit` seconds.
    bool playUntil(const std::function<bool()>& isDone, double limit);
    /// Plays until the hero panel is back.
    bool playToPanel(double limit);

    /// The sheep on the field, oldest first.
    std::vector<Sheep*> flock() const;
    /// A finger down on the sheep and up again. No time passes.
    void touch(const Sheep& sheep);

private:
    void touch(Vec2 point);
    void act();
    int chance(int count) { return static_cast<int>(luck_() % static_cast<unsigned>(count)); }

    Game& game_;
    Style style_;
    std::mt19937 luck_;
    int framesToWait_ = 0;
};

} // namespace flockbash
