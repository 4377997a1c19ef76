#pragma once

#include <array>
#include <optional>

// The plan of the lesson, as plain values: the sheep that it deals, its steps and what its shots are worth.

namespace flockbash {

/// The first sheep that both sides are dealt, each as colour * 10 + number.
inline constexpr std::array tutorialDeck{1,  5,  4,  11, 32, 1,  2,  13, 9,  15, 4,  1,  11, 23, 12, 31, 19,
                                         33, 22, 25, 24, 44, 31, 42, 15, 11, 12, 42, 44, 43, 25, 31, 42};

/// The places in the deck of the sheep that the player files, in the order of filing.
inline constexpr std::array tutorialTargets{0,  5,  11, 6,  1,  8, 2,  10,     // red
                                            15, 4,  17,                        // yellow
                                            3,  12, 14, 26, 7,  9, 24, 16, 25, // green
                                            23, 27, 32, 29, 21, 28};           // purple

/// Each pile starts with so many sheep, and its pipe never fills it beyond that.
constexpr int startPileSize = 18;
/// The grey sheep that the player learns to pop. They come straight after the start pile.
constexpr int greySheepCount = 3;

/// The steps of the script. One that is about several sheep goes on through the numbers after it, a sheep to
/// a number, so that a tap always leads to the next number.
enum class Step {
    // 1. Sorting.
    FileRedAndYellow = 0,
    DropGrey = 11,
    PopGrey = 12,
    PraiseSorting = 15,
    // 2. The combo.
    FireYellow = 21,
    FireRed = 22,
    PraiseCombo = 26,
    // 3. The defence.
    FileGreen = 27,
    RivalAttacks = 36,
    FireGreen = 39,
    PraiseDefence = 40,
    // 4. The hero.
    RivalFillsSlots = 41,
    TapBubble = 42,
    FilePurple = 43,
    FirePurple = 49,
    Complete = 50,
};

constexpr Step following(Step step) { return static_cast<Step>(static_cast<int>(step) + 1); }

/// The tag of the numbered or grey sheep that a step waits for a tap on, if it is such a step.
std::optional<int> sheepToTap(Step step);
/// The slot that a step waits for the player to fire, if it is such a step.
std::optional<int> slotToFire(Step step);

/// The power that the player fires so many sheep with. It is more than in a real battle.
int lessonPower(int sheep);
/// The seconds that the script allows the gauge for filling up to `charge`.
float gaugeSeconds(int charge);

} // namespace flockbash
