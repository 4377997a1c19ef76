#include "desktop/DataHome.h"

#include <gtest/gtest.h>

#include <utility>

namespace flockbash {
namespace {

TEST(DataHome, OnlyAnAbsolutePathCounts) {
    const std::pair<const char*, bool> values[] = {
        {nullptr, false},  {"", false}, {"data", false},           {"./data", false},
        {"~/data", false}, {"/", true}, {"/home/ann/.data", true}, {"//srv/data", true},
    };
    for (const auto& [value, isUsed] : values)
        EXPECT_EQ(isDataHome(value), isUsed) << (value ? value : "unset");
}

} // namespace
} // namespace flockbash
