/*
 * Checks the rules of a run as plain calls on numbers, with no scene or clock: judging a colour,
 * refilling the time, sizing a wave and losing speed.
 */
#include "run/Rules.h"

#include "common/Sheep.h"

#include <gtest/gtest.h>

namespace flockbash {

TEST(RunRules, AColourIsJudgedByWhatIsLeftOfIt) {
    using enum run::Judgement;
    // Only the next move counts. After a 3, the remaining 1 and 3 are still open because the 3 can
    // follow, while a 1 and 2 are both too low.
    const struct {
        int last;
        std::vector<int> left;
        run::Judgement expected;
    } cases[] = {
        {5, {}, Good},  {3, {1, 2}, Bad}, {3, {1, 3}, Open}, {5, {4, wildNumber}, Open},
        {0, {1}, Open}, {5, {4}, Bad},
    };
    for (const auto& [last, left, expected] : cases)
        EXPECT_EQ(run::judge(last, left), expected) << last << " before " << testing::PrintToString(left);
}

TEST(RunRules, ACheckPointAddsTenWholeSecondsUpToTheLimit) {
    // The fraction is dropped before ten is added: 12.5 gives 22, and 15.4 would give 25 but stops
    // at 20.
    EXPECT_EQ(run::timeAfterCheckPoint(0.9f, false), 10);
    EXPECT_EQ(run::timeAfterCheckPoint(15.4f, false), 20);
    EXPECT_EQ(run::timeAfterCheckPoint(12.5f, true), 22);
    EXPECT_EQ(run::timeAfterCheckPoint(27.9f, true), 30);
}

TEST(RunRules, WavesGrowWithTheCheckPoints) {
    const struct {
        int passed, size, colors;
        // Each check point takes 2.5 off 150, so four give 140.
        float diameter;
    } cases[] = {{0, 5, 1, 150}, {1, 6, 2, 147.5f}, {4, 9, 5, 140}, {19, 24, 5, 102.5f}, {20, 25, 5, 100}};
    for (const auto& [passed, size, colors, diameter] : cases) {
        EXPECT_EQ(run::waveSize(passed), size);
        EXPECT_EQ(run::colorsInPlay(passed), colors);
        EXPECT_EQ(run::sheepDiameter(passed), diameter);
    }
}

TEST(RunRules, SpeedRunsOutAndDuskStopsShortOfNight) {
    EXPECT_EQ(run::decayedSpeed(10, 1), 7.5f);
    // At low speed the loss is larger: taking off 2.5, as above, would leave 2.
    EXPECT_EQ(run::decayedSpeed(4.5f, 1), 0);
    EXPECT_EQ(run::milesPerHour(10), 17);
    EXPECT_EQ(run::daylight(0), 255);
    EXPECT_EQ(run::daylight(8030), 238);
    EXPECT_EQ(run::daylight(1e6f), run::daylight(100'000));
}

} // namespace flockbash
