#pragma once

#include <array>
#include <span>

/// The arithmetic of a run. Speeds are points of road a frame, distances metres and times seconds.
namespace flockbash::run {

/// What the shop sells. Each lasts one run.
enum Item { Booster, Leader, ExtraTime };

constexpr int itemPrice(int item) { return 100 + 50 * item; }

constexpr std::array checkPointTable{20,   80,   150,  300,  500,  750,  1000, 1300, 1650, 2000,
                                     2450, 2900, 3400, 3950, 4500, 5150, 5800, 6500, 7250, 8030};
constexpr int checkPointCount = checkPointTable.size();
constexpr float pointsPerMetre = 200;

/// The time that fills the green bar. The blue one shows what is left over.
constexpr int fullClock = 20;
constexpr int clockLimit(bool hasExtraTime) { return hasExtraTime ? 30 : fullClock; }
int timeAfterCheckPoint(float timeLeft, bool hasExtraTime);

/// A speed that has all but run out becomes exactly 0.
float decayedSpeed(float speed, float seconds);
int milesPerHour(float speed);
/// Dusk falls as the hero runs on: the backdrop's grey, from 255 down.
int daylight(float distance);

// Each check point passed brings more sheep, smaller ones and, at first, another colour.
int waveSize(int checkPointsPassed);
float sheepDiameter(int checkPointsPassed);
int colorsInPlay(int checkPointsPassed);

/// Whether a sheep may follow the last one filed in its slot. `lastNumber` is 0 for an empty slot, and
/// after a wild sheep.
bool fitsAfter(int lastNumber, int number);

/// How a colour stands once one of its sheep has been filed.
enum class Judgement {
    /// None of it is left.
    Good,
    /// Some are left, and none of them fits.
    Bad,
    Open,
};

Judgement judge(int lastNumber, std::span<const int> numbersLeft);

/// The speed that the combo is worth when the time is up.
int lastAttackValue(int comboCount);

} // namespace flockbash::run
