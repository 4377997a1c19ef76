#include "battle/Side.h"

#include <numeric>

namespace flockbash {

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

} // namespace flockbash
