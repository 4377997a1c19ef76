#pragma once

#include "core/Heroes.h"
#include "core/MyMenuItem.h"
#include "platform/scene/ProgressTimer.h"

namespace flockbash {

/// The button that uses one of a side's heroes. Its portrait brightens, clockwise, as it charges.
class HeroButton : public MyMenuItem {
public:
    /// The tag of a side's first button in its slot menu. The second has the next.
    static constexpr int firstTag = 10;
    /// How long the second button takes from the opening of play, and either after it has been used.
    static constexpr float firstChargeSeconds = 30;
    static constexpr float rechargeSeconds = 60;

    explicit HeroButton(MenuCallback callback);

    /// Starts a match with this hero, charged or empty. The computer's button faces the player opposite,
    /// takes no touches and asks for none.
    void reset(SheepKind kind, bool isCharged, bool isComputer);
    /// Empties it, to be charged again in so many seconds.
    void charge(float seconds);
    bool isCharged() const { return heroTimer->percentage() == 100; }

private:
    void setCharged(bool isCharged);

    Sprite* icon_;
    /// The bright portrait over the dim one.
    ProgressTimer* heroTimer;
    Node* pointer_;
    Node* readyLamp_;
};

} // namespace flockbash
