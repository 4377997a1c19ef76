#pragma once

#include "common/Palette.h"
#include "platform/text/Label.h"

namespace flockbash {

/// The "7 COMBO" that flashes beside a pile for each sheep sent to a slot.
class ComboLabel : public Node {
public:
    ComboLabel();

    /// The computer's count is for the player opposite, and shows in their upper corner of the half.
    void flash(SheepColor color, int count, bool isComputer);

private:
    Label* word_;
    Label* count_;
};

} // namespace flockbash
