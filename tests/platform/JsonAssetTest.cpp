/*
 * Checks the nesting limit of JSON assets: text nested exactly to the limit is read, and one level
 * more is refused with a fixed message, as are a million levels.
 */
#include "platform/storage/JsonAsset.h"

#include <gtest/gtest.h>

namespace flockbash {
namespace {

std::string nestedArrays(int levels) { return std::string(levels, '[') + std::string(levels, ']'); }

TEST(JsonAsset, IsReadToItsDeepestLevelAndRefusedBelowIt) {
    EXPECT_EQ(parseJsonAsset(nestedArrays(deepestJsonNesting)).dump(), nestedArrays(deepestJsonNesting));
    // The object is a level too, so only one array fewer fits inside it.
    EXPECT_EQ(parseJsonAsset(R"({"a": )" + nestedArrays(deepestJsonNesting - 1) + "}").size(), 1u);
    for (const std::string& deep : {nestedArrays(deepestJsonNesting + 1), nestedArrays(1'000'000),
                                    R"({"a": )" + nestedArrays(deepestJsonNesting) + "}"}) {
        try {
            parseJsonAsset(deep);
            ADD_FAILURE() << deep.size() << " bytes deep were read";
        } catch (const std::exception& error) {
            EXPECT_STREQ(error.what(), "it is nested too deep");
        }
    }
}

} // namespace
} // namespace flockbash
