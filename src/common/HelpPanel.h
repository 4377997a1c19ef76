#pragma once

#include "core/MyMenuItem.h"
#include "core/Util.h"

// The picture of a mode's rules, shown over one half until it is tapped away.

namespace flockbash {

/// "Stream", "Extra", "Classic", "Hero" or "Run": what analytics events call the mode.
std::string modeName(PlayMode mode);

/// The round help button. Show it at the scale that it comes with.
Ref<MyMenuItem> makeHelpButton(MenuCallback callback);

/// Opens the help on `parent` in answer to its button, with a sound.
void showHelpPanel(Node& parent, int z, PlayMode mode);
/// Opens it silently, unless the player has closed this mode's help before.
void showHelpPanelIfUnseen(Node& parent, int z, PlayMode mode);

/// Drops the mode's help picture from the texture cache.
void dropHelpPicture(PlayMode mode);

} // namespace flockbash
