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

    explicit HeroButton(MenuCallback callback);

    /// Starts a match with this hero, charged or empty. The computer's button faces the player opposite,
    /// takes no touches and asks for none.
    void reset(SheepKind kind, bool isCharged, bool isComputer);
    /// Empties it, to be charged again in so many seconds.
    void charge(float seconds);
    bool isCharged() const { return heroTimer_->percentage() == 100; }

private:
    void setCharged(bool isCharged);

    Sprite* icon_;
    ProgressTimer* heroTimer_;
    Node* pointer_;
    Node* readyLamp_;
};

} // namespace flockbash
