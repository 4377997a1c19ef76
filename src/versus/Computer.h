#pragma once

#include "battle/Planning.h"

// How the computer makes up its mind, as a plain function of its pile and its slots.

namespace flockbash::versus {

struct PileSheep {
    int tag;
    SheepColor color;
    int number;
};

/// What the computer goes by when it has no taps left to make.
struct Situation {
    std::vector<PileSheep> pile;
    /// Without the sheep that are on their way.
    std::vector<SlotContent> slots;
    /// Some slot has sheep, and none on its way.
    bool canFire = false;
    bool takesBubbles = false;
    /// BRAIN is sorting the pile.
    bool isBrain = false;
    /// The foe's fires that are charging or flying.
    int enemyFires = 0;
};

/// With neither taps nor firing, it waits.
struct Decision {
    Plan taps{};
    /// Every slot that has sheep.
    bool fires = false;

    bool operator==(const Decision&) const = default;
};

/// Adds to a slot's run if it can. Otherwise, and the likelier the fuller its pile, it fires or starts new
/// runs. `draw(n)` gives a chance number below n.
Decision decide(const Situation& situation, const std::function<int(int)>& draw);

} // namespace flockbash::versus
