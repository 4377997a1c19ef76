#include "desktop/DesktopHost.h"
#include "desktop/DataHome.h"

#include "platform/audio/Mixer.h"

#include <SDL.h>

#include <cstdlib>
#include <ctime>
#include <iostream>
#include <random>

namespace flockbash {

DesktopHost::DesktopHost(std::filesystem::path assetFolder, PictureSet pictureSet)
    : assetFolder_(std::move(assetFolder)), pictureSet_(pictureSet),
      settings_(openSettings(UserFolders::ofThisProcess())), audio_(openMixer(assetFolder_)) {}

Language DesktopHost::language() const {
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const char* locale = SDL_getenv(variable); locale && *locale)
            return languageOf(locale);
    }
    return Language::English;
}

std::int64_t DesktopHost::timeOfDay() { return std::time(nullptr); }
std::uint32_t DesktopHost::randomDevice() { return std::random_device("default")(); }

void DesktopHost::log(const std::string& tag, const std::string& line) {
    std::cout << tag << ": " << line << std::endl;
    // A line that nobody could read is dropped, and the next is tried all the same.
    std::cout.clear();
}

void DesktopHost::reportMissing(const std::string& name, const std::string& reason) {
    // In one piece, so that what a library writes from a decoding thread cannot land inside the line.
    std::cerr << "missing " + name + ": " + reason + '\n';
    std::cerr.clear();
}

void DesktopHost::receiveMessage(const std::string& message, const MessageParameters& parameters) {
    std::string line = message;
    for (const auto& [key, value] : parameters)
        line.append(" ").append(key).append("=").append(value);
    log("host", line);
}

void DesktopHost::receiveAnalytics(const std::string& category, const std::string& action,
                                   const std::string& label) {
    log("analytics", category + " " + action + " " + label);
}

} // namespace flockbash
