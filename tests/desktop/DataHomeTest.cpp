#include "desktop/DataHome.h"
#include "platform/SystemFaults.h"
#include "support/TempFolder.h"

#include <SDL.h>
#include <gmock/gmock.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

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

TEST(DataHome, AnAccountWithLongEntriesKeepsItsHome) {
    const std::string home = UserFolders::ofThisProcess().accountHome;
    if (home.empty())
        GTEST_SKIP() << "this user has no home in the password database";
    // Entries longer than the first room made for them, three times over.
    faults::inject({.call = faults::Call::Account, .error = ERANGE, .name = "", .times = 3});
    EXPECT_EQ(UserFolders::ofThisProcess().accountHome, home);
    // A database that never finds room enough gives no home, and does not hold the start.
    faults::inject({.call = faults::Call::Account, .error = ERANGE, .name = ""});
    EXPECT_EQ(UserFolders::ofThisProcess().accountHome, "");
    faults::clear();
}

/// The real game, started off screen in `folder` with only these variables, until its first save, which
/// its sound switches make at once, lands at `expected` or half a minute has passed.
void playUntilSaved(const fs::path& folder, std::vector<std::string> variables, const fs::path& expected) {
    const std::unique_ptr<char, void (*)(void*)> programFolder(SDL_GetBasePath(), SDL_free);
    std::string program = std::string(programFolder ? programFolder.get() : "./") + "flockbash";
    variables.insert(variables.end(), {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy"});
    std::vector<char*> environment;
    for (std::string& variable : variables)
        environment.push_back(variable.data());
    environment.push_back(nullptr);
    const pid_t game = fork();
    if (game == 0) {
        char* arguments[] = {program.data(), nullptr};
        if (chdir(folder.c_str()) == 0)
            execve(arguments[0], arguments, environment.data());
        _exit(127);
    }
    for (int tries = 0; tries < 300 && !fs::exists(expected); ++tries) {
        if (waitpid(game, nullptr, WNOHANG) == game)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    kill(game, SIGKILL);
    waitpid(game, nullptr, 0);
}

// The rules are applied where the game opens its store: values that SDL alone would take as they are
// put the settings in / or below the folder the game was started from.
TEST(TheGame, KeepsItsSettingsWhereTheRulesPutThem) {
    const TempFolder folder;
    const std::string home = folder / "home";
    const std::string data = folder / "data";
    const struct {
        std::vector<std::string> variables;
        std::string file;
    } cases[] = {
        {{"XDG_DATA_HOME=data", "HOME=" + home}, "home/.local/share/flockbash/settings.json"},
        {{"XDG_DATA_HOME=", "HOME=" + home}, "home/.local/share/flockbash/settings.json"},
        {{"XDG_DATA_HOME=" + data, "HOME=home"}, "data/flockbash/settings.json"},
    };
    for (const auto& [variables, file] : cases) {
        SCOPED_TRACE(testing::PrintToString(variables));
        fs::create_directory(folder / "started here");
        playUntilSaved(folder / "started here", variables, folder / file);
        EXPECT_TRUE(fs::is_regular_file(folder / file));
        EXPECT_TRUE(fs::is_empty(folder / "started here"));
        fs::remove_all(folder / "started here");
        fs::remove_all(folder / "home");
        fs::remove_all(folder / "data");
    }
}

} // namespace
} // namespace flockbash
