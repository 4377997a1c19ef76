#pragma once

#include "common/Half.h"
#include "core/MyMenuItem.h"
#include "core/Util.h"

// The pieces that popups and panels are made of.

namespace flockbash {

/// Adds a layer that dims and blocks the whole screen. A popup goes on it.
Node* addDimLayer(Node& parent, int z);

/// Orange capitals with a dark red edge.
TextStyle headingStyle(int size);
/// Sets the title plate on the top edge of `panel`.
void addPanelTitle(Node& panel, std::string_view title);

/// Adds a close button `inset` points in from the top right corner of `panel`, in the menu returned, and
/// puts it on the popup stack. Both it and the back key run `close`, which must pop the stack.
Menu* addCloseButton(Node& panel, float inset, float scale, const std::function<void()>& close);
/// The usual `close`: plays the sound, removes the popup's root and pops the stack.
void closePopup(Node& root);

/// Asks the host for one of its services ("sendRank" and the like) on behalf of `scene`.
void requestHostService(Node& scene, const std::string& message);

} // namespace flockbash
