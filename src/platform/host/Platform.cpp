/*
 * Keeps one pointer to the current Platform and answers the global accessors through it. A
 * Registration sets the pointer and clears it when destroyed, so the accessors may be called only
 * in between: they dereference it unchecked. Settings and audio are reached through the host, the
 * rest directly.
 */
#include "platform/host/Platform.h"

#include "platform/audio/Audio.h"
#include "platform/storage/Settings.h"

namespace flockbash {

namespace {

Platform* currentPlatform = nullptr;

} // namespace

Platform::Registration::Registration(Platform* platform) { currentPlatform = platform; }
Platform::Registration::~Registration() { currentPlatform = nullptr; }
Platform& Platform::current() { return *currentPlatform; }

Host& host() { return currentPlatform->host; }
Settings& settings() { return host().settings(); }
Audio& audio() { return host().audio(); }
Director& director() { return currentPlatform->director; }
Scheduler& scheduler() { return currentPlatform->scheduler; }
TextureCache& textureCache() { return currentPlatform->textures; }
FrameCache& frameCache() { return currentPlatform->frames; }
AnimationCache& animationCache() { return currentPlatform->animations; }
FontCache& fontCache() { return currentPlatform->fonts; }
SkeletonCache& skeletonCache() { return currentPlatform->skeletons; }

Language languageOf(std::string_view locale) {
    // Cuts at the first separator, so "ko-KR" becomes "ko"; without one the whole name is
    // compared. Case matters: "KO" counts as English.
    const std::string_view language = locale.substr(0, locale.find_first_of("_-.@"));
    if (language == "ko")
        return Language::Korean;
    return language == "ja" ? Language::Japanese : Language::English;
}

} // namespace flockbash
