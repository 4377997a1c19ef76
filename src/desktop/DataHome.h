#pragma once

#include "platform/storage/Settings.h"

#include <filesystem>
#include <optional>
#include <string>

namespace flockbash {

/// Whether a value of XDG_DATA_HOME, or null when it is unset, names the folder of the user's data.
/// By the XDG Base Directory rules an empty value counts as unset and a relative one is ignored.
inline bool isDataHome(const char* value) { return value != nullptr && value[0] == '/'; }

/// What names the folder of a user's data: the environment's XDG_DATA_HOME and HOME, each null when
/// unset, and the home that the password database gives, empty where it has none.
struct UserFolders {
    const char* dataHome = nullptr;
    const char* home = nullptr;
    std::string accountHome;

    /// Those of the user that this process runs as.
    static UserFolders ofThisProcess();
};

/// The game's settings file: in XDG_DATA_HOME where that is an absolute path, else in .local/share of
/// HOME where that is one, else of the home in the password database; none where there is none.
std::optional<std::filesystem::path> settingsFile(const UserFolders& folders);

/// The store in the game's settings file; where there is none, one in memory, and a line that says
/// that progress will not be saved.
Settings openSettings(const UserFolders& folders);

} // namespace flockbash
