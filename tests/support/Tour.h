#pragma once

#include "support/Game.h"

// Whole visits to the game's modes, by touch alone.

namespace flockbash {

constexpr std::array<PlayMode, 5> allModes{PlayMode::Stream, PlayMode::Extra, PlayMode::Classic,
                                           PlayMode::Hero, PlayMode::Run};

/// The saved state of somebody who has seen the story and the tutorial, and owns every hero.
SimulationOptions veteran();

/// From the main menu into a mode, through one game against the computer to its reward, and back.
/// With `patience`, the player walks out of a game that lasts longer than that many seconds.
void visitMode(Game& game, PlayMode mode, std::optional<double> patience = std::nullopt);

} // namespace flockbash
