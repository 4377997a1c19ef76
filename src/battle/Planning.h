#pragma once

#include "battle/Rules.h"
#include "common/Pile.h"

#include <deque>

// How BRAIN and the computer opponent decide which sheep to pick.

namespace flockbash {

/// The tags of the sheep to pick, first things first.
using Plan = std::deque<int>;

/// Takes tags off the plan until one names a sheep that is still in the pile. Null when none does.
Sheep* takeNextSheep(Plan& plan, const Pile& pile);

/// Sheep in one group for each colour, white included, lowest number first.
class SheepGroups {
public:
    SheepGroups() = default;
    /// With every sheep of the pile that has a colour.
    explicit SheepGroups(const Pile& pile);

    void add(SheepColor group, int tag, int number);

    /// The sheep that can follow those in each slot that is neither empty nor full.
    Plan continueSlots(std::span<const SlotContent> slots) const;
    /// The first `limit` sheep of each of the `count` largest groups. The lower colour wins a tie.
    Plan largestGroups(int count, int limit = noLimit) const;

private:
    struct Member {
        int tag;
        int number;
    };

    static bool botSortFunc(const Member& first, const Member& second) {
        return first.number < second.number;
    }

    std::array<std::vector<Member>, colorCount + 1> groups_;
};

} // namespace flockbash
