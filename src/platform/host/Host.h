#pragma once

#include "platform/storage/Assets.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

namespace flockbash {

class Audio;
class Settings;

enum class Language { English, Korean, Japanese };

/// Of a locale name such as "ko" or "ja_JP.UTF-8". Anything unknown is English.
Language languageOf(std::string_view locale);

using MessageParameters = std::map<std::string, std::string>;

/// The program that the game runs inside. Everything that differs between devices comes through here.
class Host {
public:
    virtual ~Host() = default;

    virtual std::filesystem::path assetFolder() const = 0;
    /// Chosen before any picture is loaded, and kept.
    virtual PictureSet pictureSet() const = 0;
    virtual Language language() const = 0;
    virtual Settings& settings() = 0;
    virtual Audio& audio() = 0;

    /// In seconds.
    virtual std::int64_t timeOfDay() = 0;
    virtual std::uint32_t randomDevice() = 0;

    virtual void log(const std::string& tag, const std::string& line) = 0;
    virtual void reportMissing(const std::string& name, const std::string& reason) = 0;
    virtual void receiveMessage(const std::string& message, const MessageParameters& parameters) = 0;
    virtual void receiveAnalytics(const std::string& category, const std::string& action,
                                  const std::string& label) = 0;
    virtual void quit() = 0;
};

Host& host();

} // namespace flockbash
