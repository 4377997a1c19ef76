#pragma once

#include "common/Sheep.h"
#include "core/MyMenuItem.h"

namespace flockbash {

/// A slot that sheep are filed into. It does not grow when pressed.
class SlotButton : public MyMenuItem {
public:
    explicit SlotButton(MenuCallback callback);

    /// The additive highlight "light", hidden at first.
    Sprite* light;
    /// Holds `sheep`, at (56.5, 20). Hidden while the slot is empty.
    Node* slotSprite;
    SheepPicture* sheep;

    /// Shows the sheep, in this colour.
    void showSheep(SheepColor color);
    /// 0 shows as "??".
    void showNumber(int number);
    /// The sheep springs up from nothing to `scale`.
    void popSheep(float scale);
    /// The holder springs up from nothing to `scale`, and the sheep inside keeps its own.
    void popHolder(float scale);

    /// The scale for a sheep that joins `filed` others: the fuller the slot, the larger.
    static constexpr float sheepScale(int filed) {
        return filed < 15 ? 0.55f + 0.03f * static_cast<float>(filed) : 1;
    }
};

} // namespace flockbash
