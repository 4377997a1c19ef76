#pragma once

#include "support/Halves.h"

namespace flockbash {

/// Plays one half of EXTRA, CLASSIC or HERO as a person would: by what it sees, and through touches.
class VersusPlayer {
public:
    struct Style {
        double secondsPerTap = 0.4;
        /// It waits for sheep to lengthen its runs until its pile holds this many, or a slot is full.
        int patience = 16;
    };

    VersusPlayer(Game& game, Half half) : VersusPlayer(game, half, {}) {}
    VersusPlayer(Game& game, Half half, Style style) : game_(game), half_(half), style_(style) {}

    // The pre-game menu. Each of these first taps away the help, if that is open.

    /// 0 to 2.
    void chooseLevel(int level);
    /// Presses the computer toggle, for on or for off.
    void switchComputer();
    /// In HERO picks the last two heroes of the list, unless READY is usable already; then presses READY.
    void getReady();

    /// One frame's worth of playing: at most a finger down or up. No time passes.
    void act();

    bool seesResult() const { return !showingIn(game_, half_, "OK").empty(); }
    /// Presses OK and waits for the pre-game menu.
    void confirmResult();

private:
    void closeHelp();
    const Node* chooseTarget() const;
    const Node* quizAnswer() const;

    Game& game_;
    Half half_;
    Style style_;
    double nextTapTime_ = 0;
    std::optional<Vec2> finger_;
};

/// Has the players act, frame by frame, until `isDone`. False if that takes longer than any match.
bool playVersusUntil(Game& game, const std::vector<VersusPlayer*>& players,
                     const std::function<bool()>& isDone);
/// The same, until the first player's result view offers its OK.
bool playVersusToResult(Game& game, const std::vector<VersusPlayer*>& players);

} // namespace flockbash
