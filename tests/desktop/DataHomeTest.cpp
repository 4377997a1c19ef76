#include "desktop/DataHome.h"
#include "support/TempFolder.h"

#include <gmock/gmock.h>

#include <utility>

namespace flockbash {
namespace {

namespace fs = std::filesystem;

TEST(DataHome, OnlyAnAbsolutePathCounts) {
    const std::pair<const char*, bool> values[] = {
        {nullptr, false},  {"", false}, {"data", false},           {"./data", false},
        {"~/data", false}, {"/", true}, {"/home/ann/.data", true}, {"//srv/data", true},
    };
    for (const auto& [value, isUsed] : values)
        EXPECT_EQ(isDataHome(value), isUsed) << (value ? value : "unset");
}

TEST(DataHome, TheStoreIsOpenedWhereTheRulesPutItOrNowhere) {
    const TempFolder folder;
    const std::string data = folder / "data";
    const std::string home = folder / "home";
    const std::string account = folder / "account";
    // Relative, wherever the tests are started from, and leading into the test's folder.
    std::string relative = ".";
    for (int up = 0; up < 64; ++up)
        relative += "/..";
    relative += folder / "relative";
    const struct {
        const char* dataHome;
        const char* home;
        std::string accountHome;
        /// Within the test's folder, or empty for none.
        std::string file;
    } cases[] = {
        {data.c_str(), home.c_str(), account, "data/flockbash/settings.json"},
        {"", home.c_str(), account, "home/.local/share/flockbash/settings.json"},
        {relative.c_str(), home.c_str(), account, "home/.local/share/flockbash/settings.json"},
        {nullptr, nullptr, account, "account/.local/share/flockbash/settings.json"},
        {nullptr, "", account, "account/.local/share/flockbash/settings.json"},
        {nullptr, relative.c_str(), account, "account/.local/share/flockbash/settings.json"},
        {nullptr, "", "", ""},
        {nullptr, relative.c_str(), relative, ""},
    };
    for (const auto& [dataHome, home, accountHome, file] : cases) {
        const std::string named =
            std::string(dataHome ? dataHome : "unset") + ", " + (home ? home : "unset") + ", " + accountHome;
        testing::internal::CaptureStderr();
        Settings store = openSettings({.dataHome = dataHome, .home = home, .accountHome = accountHome});
        store.setInt("gold", 1);
        store.flush();
        const std::string said = testing::internal::GetCapturedStderr();
        if (file.empty()) {
            EXPECT_EQ(said, "progress will not be saved: there is no home folder to keep it in\n") << named;
            EXPECT_TRUE(fs::is_empty(folder.path())) << named;
        } else {
            EXPECT_EQ(said, "") << named;
            EXPECT_EQ(Settings(folder / file).getInt("gold"), 1) << named;
            EXPECT_THAT(folder.names(), testing::ElementsAre(file.substr(0, file.find('/')))) << named;
        }
        fs::remove_all(folder / "data");
        fs::remove_all(folder / "home");
        fs::remove_all(folder / "account");
    }
}

} // namespace
} // namespace flockbash
