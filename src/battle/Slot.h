#pragma once

#include "battle/Rules.h"
#include "common/SlotButton.h"
#include "platform/scene/ProgressTimer.h"

#include <deque>

namespace flockbash {

/// One of a battle side's slots: the sheep in it and on their way to it, over a gauge of their worth.
/// Its tag is its index.
class Slot : public SlotButton {
public:
    explicit Slot(MenuCallback callback);

    /// The marker that hops on a slot that can be fired.
    Sprite* const sam;

    const SlotContent& held() const { return content_; }
    /// What it will hold once every sheep on its way has landed.
    SlotContent expectedContent() const;
    bool isReceiving() const { return !clickQueue.empty(); }
    bool isBoosted() const { return slotBoost; }
    /// What it would fire with now.
    int power() const { return withBoost(slotPower(content_.size)); }

    /// Enables the button and shows the marker, or neither.
    void setFireable(bool isFireable);
    /// A sheep has set off for this slot, which cannot be fired meanwhile.
    void expect(ClickData arrival);
    /// The first sheep on its way arrives. It is dropped if the slot has taken another colour since.
    void land();
    /// Puts other sheep in, or none. Those on their way and the boost stay.
    void setContent(const SlotContent& content);
    /// HULK's boost, which lasts until the slot is fired.
    void boost();
    /// It has been fired with `power`: it is empty at once, its boost is spent, and its gauge runs down.
    void drain(int power);
    /// As at the start of a game.
    void reset();
    /// Brings the gauge and its text up to date.
    void setBoxBar();

private:
    int withBoost(int points) const;
    void moveBar(std::size_t bar, ActionPtr movement);

    SlotContent content_;
    std::deque<ClickData> clickQueue;
    bool slotBoost = false;
    std::array<ProgressTimer*, 2> bars_{};
    Label* maxLabel_;
};

} // namespace flockbash
