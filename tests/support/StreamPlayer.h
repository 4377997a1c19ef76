#pragma once

#include "support/Halves.h"

// A STREAM player who goes by what is on the screen and acts by touch.

namespace flockbash {

/// The number on the box that waits on that half's belt, "??" included; empty when there is no box.
std::string streamBoxText(const Game& game, Half half);

/// Taps the marked slot that best suits the size of the waiting box's number. False if none is marked.
bool placeStreamBox(Game& game, Half half);

/// Places the boxes of `players` as they come, until `isDone`. False if that takes longer than any game.
bool playStreamUntil(Game& game, const std::vector<Half>& players, const std::function<bool()>& isDone);
/// The same, until a result view offers its OK.
bool playStreamToResult(Game& game, const std::vector<Half>& players);

} // namespace flockbash
