#pragma once

#include "platform/scene/Menu.h"

namespace flockbash {

/// Keeps touches in `area` of `parent` from everything drawn below. A menu holds one finger, so this
/// stacks eight. A tap runs `onTap`; the item returned, the topmost, is the one that does it.
MenuItem* addBlocker(Node& parent, const Rect& area = {{}, screenSize}, MenuCallback onTap = {});

} // namespace flockbash
