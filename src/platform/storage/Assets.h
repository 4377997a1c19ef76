#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace flockbash {

/// The folder "assets" beside the running program. Throws std::runtime_error if there is none.
std::filesystem::path assetsBesideProgram();

std::filesystem::path assetPath(const std::string& file);

/// The whole file. One that cannot be read is reported.
std::optional<std::string> readAsset(const std::string& file);

/// Tells the host, once for each name, that a file, frame, animation, glyph or text cannot be had.
void reportMissing(const std::string& name, const std::string& reason);

} // namespace flockbash
