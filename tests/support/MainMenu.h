#pragma once

// Getting about the front end as a player does, by touch.

#include "support/Game.h"

namespace flockbash {

/// Waits for the title screen to be ready, and taps it.
void tapTitle(Game& game);
/// Swipes the main menu's carousel, a page at a time, to a mode's page.
void swipeTo(Game& game, PlayMode mode);
/// Swipes to a mode's page and presses PLAY!.
void launchMode(Game& game, PlayMode mode);

} // namespace flockbash
