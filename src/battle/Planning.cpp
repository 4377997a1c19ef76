/*
 * Turns a pile into a plan, a queue of sheep tags in the order to pick them. SheepGroups sorts the
 * pile by colour once, when built, and its two planners read from those groups. As a plan holds
 * tags and not pointers, it may outlast its sheep; takeNextSheep drops the stale ones.
 */
#include "battle/Planning.h"

#include <algorithm>

namespace flockbash {

// Returns null only when the plan has run out.
Sheep* takeNextSheep(Plan& plan, const Pile& pile) {
    Sheep* sheep = nullptr;
    while (!sheep && !plan.empty()) {
        sheep = pile.find(plan.front());
        plan.pop_front();
    }
    return sheep;
}

SheepGroups::SheepGroups(const Pile& pile) {
    for (const Sheep* sheep : pile.sheep()) {
        if (isSortable(sheep->color))
            add(sheep->color, sheep->tag(), sheep->number);
    }
}

void SheepGroups::add(SheepColor group, int tag, int number) {
    std::vector<Member>& members = groups_.at(static_cast<std::size_t>(indexOf(group)));
    const Member newcomer{tag, number};
    // Inserting after equals keeps the group sorted at all times.
    members.insert(std::ranges::upper_bound(members, newcomer, botSortFunc), newcomer);
}

Plan SheepGroups::continueSlots(std::span<const SlotContent> slots) const {
    Plan plan;
    for (const SlotContent& slot : slots) {
        if (!slot.color || slot.size >= slotLimit)
            continue;
        for (const Member& member : groups_.at(static_cast<std::size_t>(indexOf(*slot.color)))) {
            // Members below the slot's number are passed over: a slot at 7 takes 7 and up.
            if (member.number >= slot.number)
                plan.push_back(member.tag);
        }
    }
    return plan;
}

// Sorts a copy, so the groups stay indexed by colour. Sizes 2, 5 and 5 with a count of 2 and a
// limit of 4 give 8 tags. `count` must not exceed the number of groups.
Plan SheepGroups::largestGroups(int count, int limit) const {
    auto ranked = groups_;
    std::ranges::stable_sort(ranked, std::greater{}, std::ranges::size);
    Plan plan;
    for (const std::vector<Member>& group : std::span(ranked).first(static_cast<std::size_t>(count))) {
        const std::size_t taken = std::min(group.size(), static_cast<std::size_t>(limit));
        for (std::size_t place = 0; place < taken; ++place)
            plan.push_back(group[place].tag);
    }
    return plan;
}

} // namespace flockbash
