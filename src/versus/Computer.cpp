#include "versus/Computer.h"

namespace flockbash::versus {

namespace {

/// Grey sheep and hero bubbles are dealt with along with the red ones.
SheepGroups groupSheep(const Situation& situation) {
    SheepGroups groups;
    for (const auto& [tag, color, number] : situation.pile) {
        if (isSortable(color))
            groups.add(color, tag, number);
        else if (color == SheepColor::Damage || (color == SheepColor::Bubble && situation.takesBubbles))
            groups.add(SheepColor::Red, tag, number);
    }
    return groups;
}

/// WIZARD can leave two slots with one colour, and then only the first takes sheep. Planning for the
/// second would have the computer try the same refused sheep for the rest of the match.
std::vector<SlotContent> openSlots(std::span<const SlotContent> slots) {
    std::vector<SlotContent> open;
    for (const SlotContent& slot : slots) {
        if (slot.size < slotLimit && std::ranges::count(open, slot.color, &SlotContent::color) == 0)
            open.push_back(slot);
    }
    return open;
}

/// Two fires coming at it startle it one time in ten. Otherwise it takes a pile of 8 to 37 sheep.
bool feelsLikeActing(const Situation& situation, const std::function<int(int)>& draw) {
    if (situation.enemyFires >= 2 && draw(10) == 0)
        return true;
    return std::ssize(situation.pile) >= draw(30) + 8;
}

} // namespace

Decision decide(const Situation& situation, const std::function<int(int)>& draw) {
    const SheepGroups groups = groupSheep(situation);
    if (Plan taps = groups.continueSlots(openSlots(situation.slots)); !taps.empty())
        return {.taps = std::move(taps)};
    if (situation.isBrain)
        return {.fires = situation.canFire};
    if (!feelsLikeActing(situation, draw))
        return {};
    if (situation.canFire)
        return {.fires = true};
    return {.taps = groups.largestGroups(2, slotLimit)};
}

} // namespace flockbash::versus
