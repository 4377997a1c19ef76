#pragma once

#include "platform/audio/Audio.h"

#include <filesystem>
#include <memory>

namespace flockbash {

/// Opens the sound device and decodes the effects in `folder` ahead of their first use.
/// Without a device it says so once and returns silence.
std::unique_ptr<Audio> openMixer(const std::filesystem::path& folder);

} // namespace flockbash
