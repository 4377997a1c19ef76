#pragma once

#include "common/AttackGauge.h"
#include "stream/Rules.h"
#include "stream/StreamSlot.h"

namespace flockbash {

/// One player's half of the STREAM screen: three pipes, the belt, ten slots and the gauge. It shows the
/// game; GameStreamScene runs it.
class StreamBoard : public Layer {
public:
    StreamBoard(Ref<const float> beltSpeed, const MenuCallback& onSlot, AttackGauge::Options gaugeOptions);

    std::array<StreamSlot*, stream::slotCount> slots{};
    AttackGauge* gauge;
    /// Holds the boxes that are flying to their slots.
    Node* emitterNode;
    /// On the middle pipe: the countdown, then the round's name.
    Label* roundLabel;
    /// On the last pipe: how many boxes of the round are still to come.
    Label* boxCountLabel;

    /// Counts "3", "2", "1", "GO!", starting in a second.
    void showCountdown(bool hasSound);
    void announceRound(std::string_view name);
    void clearLabels();

    /// Drops a box out of the first pipe. It is `beltTime` seconds on the belt before `onBeltEnd`.
    Node* addBox(int value, SheepColor color, float beltTime, std::function<void()> onBeltEnd);

    stream::Row row() const;
    /// A box arrives in its slot as a sheep.
    void landBox(int slot, int value, SheepColor color);
    /// Lights the row's stream, and returns it.
    stream::Run checkStream();

    void setSlotsEnabled(bool enabled);
    /// Marks the slots that are enabled.
    void showMarkers();
    void hideMarkers();

    void showBonus(int slot);
    void removeBonus(int slot);

private:
    void addSlots(const MenuCallback& onSlot);

    std::array<Node*, 3> pipes_{};
};

} // namespace flockbash
