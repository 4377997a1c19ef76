/*
 * Turns plain arguments into the figures of a run and keeps no state, so its functions can be
 * called in any order.
 */
#include "run/Rules.h"

#include "common/Sheep.h"

namespace flockbash::run {

int timeAfterCheckPoint(float timeLeft, bool hasExtraTime) {
    // Fractions are dropped: 7.6 seconds become 17, and 15.2 become 25, or 20 without extra time.
    return std::min(static_cast<int>(timeLeft) + 10, clockLimit(hasExtraTime));
}

float decayedSpeed(float speed, float seconds) {
    const float slower = speed - seconds * 2.5f;
    return slower > 2 ? slower : 0;
}

// A speed of 10 reads 17, but 0 would read -3, so slowDown shows a spent speed itself.
int milesPerHour(float speed) { return static_cast<int>(speed * 2) - 3; }

int daylight(float distance) { return static_cast<int>(255 - std::min(distance, 100'000.0f) * 0.002f); }

int waveSize(int checkPointsPassed) { return checkPointsPassed + 5; }

float sheepDiameter(int checkPointsPassed) { return 150 - 2.5f * static_cast<float>(checkPointsPassed); }

int colorsInPlay(int checkPointsPassed) { return std::min(checkPointsPassed + 1, colorCount); }

// Equal numbers may follow each other: after a 5, another 5 fits and a 4 does not.
bool fitsAfter(int lastNumber, int number) { return number == wildNumber || number >= lastNumber; }

Judgement judge(int lastNumber, std::span<const int> numbersLeft) {
    // Tested first, as any_of finds nothing in an empty list and would make it Bad.
    if (numbersLeft.empty())
        return Judgement::Good;
    const auto fits = [lastNumber](int number) { return fitsAfter(lastNumber, number); };
    return std::ranges::any_of(numbersLeft, fits) ? Judgement::Open : Judgement::Bad;
}

int lastAttackValue(int comboCount) { return comboCount / 10 + 3; }

} // namespace flockbash::run
