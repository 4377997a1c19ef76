/*
 * Feeds the pacer made-up frame times and counts the game steps it hands out.
 */
#include "desktop/FramePacer.h"

#include <gtest/gtest.h>

namespace flockbash {
namespace {

using namespace std::chrono_literals;

TEST(FramePacer, MakesSixtyStepsASecondOnAnyDisplay) {
    for (const int hertz : {30, 50, 60, 75, 144}) {
        const FramePacer::Clock::time_point start;
        FramePacer pacer(start);
        int steps = 0;
        for (int frame = 0; frame <= 10 * hertz; ++frame)
            steps += pacer.stepsDue(start + frame * 1'000'000'000ns / hertz);
        // Ten seconds at 60 steps make 600, and the frame at time zero adds one.
        EXPECT_EQ(steps, 601) << hertz;
    }
}

TEST(FramePacer, CatchesUpOnlyAFewStepsAfterAStall) {
    const FramePacer::Clock::time_point start;
    FramePacer pacer(start);
    // Five seconds would be 300 steps; four are made and the rest dropped, so the next 17 ms bring
    // just one.
    EXPECT_EQ(pacer.stepsDue(start + 5s), 4);
    EXPECT_EQ(pacer.stepsDue(start + 5s + 17ms), 1);
}

} // namespace
} // namespace flockbash
