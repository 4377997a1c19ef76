/*
 * Computes the battle's numbers from its arguments alone, apart from drawQuestion, which draws at
 * random. Results that pass through floating point are cut down to whole points, not rounded.
 */
#include "battle/Rules.h"

#include "platform/Format.h"
#include "platform/Random.h"

namespace flockbash {

SheepSequence orderedSequence() {
    constexpr int numbered = 850;
    SheepSequence codes{};
    for (int index = 0; int& code : codes) {
        // Index 7 gives 7 / 5 = 1 and 7 % 5 + 1 = 3, so code 13: colour 1, number 3.
        code = index < numbered ? index / 5 % colorCount * 10 + index % 5 + 1
                                : index % colorCount * 10 + wildNumber;
        ++index;
    }
    return codes;
}

std::optional<int> chooseSlot(std::span<const SlotContent> slots, SheepColor color, int number, int limit) {
    std::optional<int> firstEmpty;
    for (int index = 0; index < std::ssize(slots); ++index) {
        const SlotContent& slot = slots[static_cast<std::size_t>(index)];
        if (slot.size >= limit)
            continue;
        // A lower number is refused outright, even if an empty slot is left: after a 4, a 3 gets
        // none and another 4 is taken.
        if (slot.color == color)
            return number >= slot.number ? std::optional(index) : std::nullopt;
        if (!slot.color && !firstEmpty)
            firstEmpty = index;
    }
    return firstEmpty;
}

// Grows faster than the run: 5 sheep give 15 + 17.2, so 32, and 15 give 45 + 155, so 200.
int slotValue(int sheep) {
    const double weight = 0.83f * static_cast<float>(sheep);
    return static_cast<int>(3 * sheep + weight * weight);
}

int slotPower(int sheep) { return slotValue(sheep) + 2; }

int boosted(int points, int hulkBonus) {
    return static_cast<int>(static_cast<float>(points) * (1.1f + 0.01f * static_cast<float>(hulkBonus)));
}

int threatShown(int foePower, int ownPower) { return std::max(foePower - ownPower, 0); }

// Power 50 against fires of 30, 40 and 20 gives firesMet {0, 20} and nothing left; the third fire
// is not reached and has no entry.
Defence defend(int power, std::span<const int> incoming) {
    Defence defence{{}, power};
    for (const int fire : incoming) {
        if (defence.powerLeft <= 0)
            break;
        const int spent = std::min(defence.powerLeft, fire);
        defence.firesMet.push_back(fire - spent);
        defence.powerLeft -= spent;
    }
    return defence;
}

int hitDamage(int power, bool isShielded) {
    if (power > strongestHit)
        return isShielded ? 70 : strongestHit;
    return isShielded ? static_cast<int>(static_cast<float>(power) * 0.8f) : power;
}

// Damage 100 is worth 6 sheep, but a pile of 25 has room for 5. The outer max covers piles already
// above 30.
int damageSheepCount(int damage, int pileSize) {
    constexpr int damagePerSheep = 15;
    constexpr int fullestPile = 30;
    return std::max(std::min(damage / damagePerSheep, fullestPile - pileSize), 0);
}

int dangerLevel(int mental) { return mental <= 50 ? 2 : mental <= 100 ? 1 : 0; }

Question drawQuestion(int brainBonus) {
    const int place = randomBelow(3);
    std::vector<int> operands(brainBonus > 9 ? 3 : 2);
    for (int& operand : operands)
        operand = randomBelow(brainBonus + 10);

    Question question{std::to_string(operands.front()), operands.front(), place};
    // The text and the answer are built in step, from left to right. The answer may be negative,
    // as in 3 - 8.
    for (const int operand : std::span(operands).subspan(1)) {
        const bool subtracts = randomBelow(2) == 1;
        question.text += formatted(" %s %d", subtracts ? "-" : "+", operand);
        question.answer += subtracts ? -operand : operand;
    }
    question.text += " = ?";
    return question;
}

} // namespace flockbash
