#pragma once

#include "common/Sheep.h"

#include <array>

// The battle's rules, as plain functions of plain values.

namespace flockbash {

/// The sheep that both sides are dealt, each as colour * 10 + number.
using SheepSequence = std::array<int, 900>;

/// Every colour with every number 34 times, then every colour's wild number 10 times.
SheepSequence orderedSequence();

/// The most sheep that a slot holds, those on their way included.
constexpr int slotLimit = 15;
constexpr int noLimit = std::numeric_limits<int>::max();

/// The run of sheep in a slot.
struct SlotContent {
    /// None while the slot is empty.
    std::optional<SheepColor> color{};
    /// That of the last sheep; 0, which any number may follow, after a wild one.
    int number = 0;
    int size = 0;

    bool operator==(const SlotContent&) const = default;
};

/// The slot that takes a sheep, or none when it is refused. The first slot of its colour with room decides;
/// only without one does it go to an empty slot.
std::optional<int> chooseSlot(std::span<const SlotContent> slots, SheepColor color, int number,
                              int limit = slotLimit);

/// What a slot's gauge shows for so many sheep, and the power that they fire with.
int slotValue(int sheep);
int slotPower(int sheep);
/// Either of those under HULK's boost.
int boosted(int points, int hulkBonus);

/// The damage that a side's meter warns of: as much of the foe's power as its own does not answer.
int threatShown(int foePower, int ownPower);

struct Defence {
    /// The power left to each fire that the defence reached, oldest first.
    std::vector<int> firesMet;
    int powerLeft = 0;
};

/// Spends `power` on the incoming fires, one after the other.
Defence defend(int power, std::span<const int> incoming);

/// A fire of more than this comes back with the rest.
constexpr int strongestHit = 100;

int hitDamage(int power, bool isShielded);
/// How many grey sheep a hit drops into a pile.
int damageSheepCount(int damage, int pileSize);
/// 0 above 100 HP, 1 above 50, and 2 from there down.
int dangerLevel(int mental);

/// One of BRAIN's sums, with three consecutive numbers to choose from.
struct Question {
    std::string text;
    int answer = 0;
    /// Where the right one stands, 0 to 2 from the left.
    int place = 0;
};

Question drawQuestion(int brainBonus);

} // namespace flockbash
