#include "platform/storage/Settings.h"
#include "support/TempFolder.h"

#include <gmock/gmock.h>

#include <csignal>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

namespace flockbash {
namespace {

using testing::HasSubstr;
using testing::internal::CaptureStderr;
using testing::internal::GetCapturedStderr;

struct SettingsFile : testing::Test {
    TempFolder folder;
    std::filesystem::path file = folder / "settings.json";
};

TEST_F(SettingsFile, OnlyWhatIsFlushedLasts) {
    Settings first(folder / "new/settings.json");
    first.setInt("gold", -5);
    first.setBool("isBGM", false);
    first.flush();
    first.setInt("gold", 99);

    const Settings second(folder / "new/settings.json");
    EXPECT_EQ(second.getInt("gold"), -5);
    EXPECT_FALSE(second.getBool("isBGM", true));
}

TEST_F(SettingsFile, WrongTypesGiveTheDefaultAndUnknownKeysSurvive) {
    folder.write("settings.json",
                 R"({"a": "7", "b": 7.5, "c": 99999999999, "d": true, "e": 0, "later": {"x": [1]}})");
    Settings store(file);
    for (const char* key : {"a", "b", "c", "d", "absent"})
        EXPECT_EQ(store.getInt(key, 3), 3) << key;
    EXPECT_TRUE(store.getBool("e", true));

    store.setInt("gold", 1);
    store.flush();
    EXPECT_EQ(Settings(file).flushed("later"), R"({"x":[1]})");
}

TEST_F(SettingsFile, AnUnreadableFileIsKeptAside) {
    for (const std::string contents : {"", R"({"gold": 50)", "\xff\xfe garbage", "[1, 2]"}) {
        folder.write("settings.json", contents);
        CaptureStderr();
        EXPECT_EQ(Settings(file).getInt("gold"), 0);
        EXPECT_THAT(GetCapturedStderr(), HasSubstr(file));
        EXPECT_FALSE(std::filesystem::exists(file));
    }
    EXPECT_EQ(folder.read("settings.json.unreadable-2"), R"({"gold": 50)");
}

TEST_F(SettingsFile, AFailedWriteIsReportedAndPlayGoesOn) {
    folder.write("in-the-way", "");
    Settings store(folder / "in-the-way/settings.json");
    store.setInt("gold", 5);
    CaptureStderr();
    store.flush();
    EXPECT_THAT(GetCapturedStderr(), HasSubstr("cannot save"));
    EXPECT_EQ(store.getInt("gold"), 5);
    EXPECT_FALSE(store.flushed("gold"));
}

TEST_F(SettingsFile, KilledWhileFlushingItHoldsTheOldValuesOrTheNew) {
    std::mt19937 chance(1);
    int flushes = 0;
    for (unsigned kills = 0; flushes < 1000 || kills < 200; ++kills) {
        const pid_t writer = fork();
        if (writer == 0) {
            for (Settings store(file);; store.flush()) {
                store.setInt("count", store.getInt("count") + 1);
                store.setInt("copy", store.getInt("count"));
            }
        }
        // The writers live longer and longer, so that even a slow disk gets its flushes done.
        usleep(static_cast<useconds_t>(chance() % (4000 + 50 * kills)));
        kill(writer, SIGKILL);
        waitpid(writer, nullptr, 0);

        const Settings survivor(file);
        ASSERT_GE(survivor.getInt("count"), flushes);
        flushes = survivor.getInt("count");
        ASSERT_EQ(survivor.getInt("copy"), flushes);
        ASSERT_FALSE(std::filesystem::exists(folder / "settings.json.unreadable"));
    }
}

} // namespace
} // namespace flockbash
