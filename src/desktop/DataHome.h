#pragma once

namespace flockbash {

/// Whether a value of XDG_DATA_HOME, or null when it is unset, names the folder of the user's data.
/// By the XDG Base Directory rules an empty value counts as unset and a relative one is ignored, where
/// SDL_GetPrefPath takes any value as it is.
inline bool isDataHome(const char* value) { return value != nullptr && value[0] == '/'; }

} // namespace flockbash
