#include "tutorial/Lesson.h"

#include "common/AttackGauge.h"

namespace flockbash {

namespace {

/// The steps from `first` up to `end` file the sheep of tutorialTargets from `firstTarget` on.
struct Filing {
    Step first;
    Step end;
    int firstTarget;
};

constexpr Filing filings[] = {{Step::FileRedAndYellow, Step::DropGrey, 0},
                              {Step::FileGreen, Step::RivalAttacks, 11},
                              {Step::FilePurple, Step::FirePurple, 20}};

int stepsBetween(Step from, Step to) { return static_cast<int>(to) - static_cast<int>(from); }

/// Tags count every sheep of the pile, so the grey ones push those dealt after them along.
int tagOfDealt(int place) { return place < startPileSize ? place : place + greySheepCount; }

} // namespace

std::optional<int> sheepToTap(Step step) {
    if (step >= Step::PopGrey && step < Step::PraiseSorting)
        return startPileSize + stepsBetween(Step::PopGrey, step);
    for (const auto& [first, end, firstTarget] : filings) {
        const int target = firstTarget + stepsBetween(first, step);
        if (step >= first && step < end)
            return tagOfDealt(tutorialTargets.at(static_cast<std::size_t>(target)));
    }
    return std::nullopt;
}

std::optional<int> slotToFire(Step step) {
    switch (step) {
    case Step::FireYellow: return 1;
    case Step::FireRed:
    case Step::FireGreen:
    case Step::FirePurple: return 0;
    default: return std::nullopt;
    }
}

int lessonPower(int sheep) {
    const double weight = 0.9f * static_cast<float>(sheep);
    return static_cast<int>(4 * sheep + weight * weight);
}

float gaugeSeconds(int charge) {
    constexpr int stretch = 40;
    float seconds = 0;
    for (int step = 0; charge > 0; ++step, charge -= stretch)
        seconds += static_cast<float>(std::min(charge, stretch)) * secondsPerPoint(step);
    return seconds;
}

} // namespace flockbash
