#pragma once

#include <sstream>
#include <string>
#include <vector>

namespace flockbash {

/// The game's lines about what it could not find, from a captured standard error. A library may write a
/// message of its own from a decoding thread without ending its line first, so each is taken from where
/// "missing " begins.
inline std::vector<std::string> missingLines(const std::string& log) {
    std::istringstream stream(log);
    std::vector<std::string> found;
    for (std::string line; std::getline(stream, line);) {
        if (const std::size_t start = line.find("missing "); start != std::string::npos)
            found.push_back(line.substr(start));
    }
    return found;
}

} // namespace flockbash
