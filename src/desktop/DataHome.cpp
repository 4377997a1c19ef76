#include "desktop/DataHome.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <iostream>
#include <vector>

namespace flockbash {

UserFolders UserFolders::ofThisProcess() {
    UserFolders folders{.dataHome = std::getenv("XDG_DATA_HOME"), .home = std::getenv("HOME")};
    const long suggested = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(suggested > 0 ? static_cast<std::size_t>(suggested) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    // An account whose entries are longer than the suggestion needs more room; far more than any
    // account's is a database gone wrong.
    constexpr std::size_t largestBuffer = 1 << 20;
    int error = 0;
    while ((error = getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found)) == ERANGE &&
           buffer.size() < largestBuffer)
        buffer.resize(buffer.size() * 2);
    if (error == 0 && found && found->pw_dir)
        folders.accountHome = found->pw_dir;
    return folders;
}

std::optional<std::filesystem::path> settingsFile(const UserFolders& folders) {
    const std::filesystem::path inFolder = std::filesystem::path("flockbash") / "settings.json";
    if (isDataHome(folders.dataHome))
        return folders.dataHome / inFolder;
    // An empty or relative HOME would put the settings in / or below the folder the game was started from.
    for (const char* home : {folders.home, folders.accountHome.c_str()}) {
        if (isDataHome(home))
            return std::filesystem::path(home) / ".local/share" / inFolder;
    }
    return std::nullopt;
}

Settings openSettings(const UserFolders& folders) {
    if (const std::optional<std::filesystem::path> file = settingsFile(folders))
        return Settings(*file);
    std::cerr << "progress will not be saved: there is no home folder to keep it in\n";
    return {};
}

} // namespace flockbash
