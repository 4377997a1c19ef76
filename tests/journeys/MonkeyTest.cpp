/*
 * Runs runMonkey with the seeds 1 to 6, as Range leaves out its end of 7, and expects an empty
 * failure text.
 */
#include "soak/Monkey.h"

#include <gtest/gtest.h>

namespace flockbash {
namespace {

class Monkey : public testing::TestWithParam<unsigned> {};

TEST_P(Monkey, CannotBreakTheGame) {
    EXPECT_EQ(runMonkey(GetParam(), 15 * 60).failure, "")
        << "replay it with: flockbash-soak --seed " << GetParam();
}

INSTANTIATE_TEST_SUITE_P(Seed, Monkey, testing::Range(1u, 7u), testing::PrintToStringParamName());

} // namespace
} // namespace flockbash
