#pragma once

// Which heroes the player owns, kept from one launch to the next.

#include "core/Heroes.h"

namespace flockbash {

/// Fills Util::sheepList from the settings.
void loadRoster();
/// Makes a hero the player's for good.
void grantHero(SheepKind kind);

} // namespace flockbash
