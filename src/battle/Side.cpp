/*
 * Answers questions about a side's slots and combo, and runs its cancellable waits as tagged
 * actions on the timers node.
 */
#include "battle/Side.h"

#include "platform/actions/Actions.h"

#include <numeric>

namespace flockbash {

namespace {

// ComboEnd is 5158 on the bottom side and 5159 on the top, so a new Timer value needs the number
// above it free as well.
int actionTag(const Side& side, Timer timer) { return static_cast<int>(timer) + (side.isTop() ? 1 : 0); }

} // namespace

std::vector<SlotContent> Side::slotContents() const {
    std::vector<SlotContent> contents;
    std::ranges::transform(usableSlots(), std::back_inserter(contents), &Slot::held);
    return contents;
}

std::vector<SlotContent> Side::expectedContents() const {
    std::vector<SlotContent> contents;
    std::ranges::transform(usableSlots(), std::back_inserter(contents), &Slot::expectedContent);
    return contents;
}

int Side::charge() const { return std::reduce(pendingPowers.begin(), pendingPowers.end()); }

void Side::stopShaking() {
    sideLayer->stopAllActions();
    sideLayer->setY(0);
}

void Side::startTimer(Timer timer, float seconds, std::function<void()> function) {
    timers->runAction(after(seconds, std::move(function)), actionTag(*this, timer));
}

void Side::stopTimer(Timer timer) { timers->stopActionsByTag(actionTag(*this, timer)); }

// startTimer alone would leave a running wait in place, and both functions would be called.
void Side::restartTimer(Timer timer, float seconds, std::function<void()> function) {
    stopTimer(timer);
    startTimer(timer, seconds, std::move(function));
}

} // namespace flockbash
