/*
 * Gives the game its settings, sound, clock, random seed and logging on a desktop. It owns the
 * settings store and the mixer and hands out references, so whatever uses them must not outlive
 * it. Quitting is a request: quit() raises a flag, and the frame loop stops when it next asks
 * hasQuit().
 */
#pragma once

#include "platform/audio/Audio.h"
#include "platform/host/Host.h"
#include "platform/storage/Settings.h"

#include <memory>

namespace flockbash {

/// The game's host on a desktop. Host messages and analytics become log lines: nothing leaves the machine.
class DesktopHost : public Host {
public:
    DesktopHost(std::filesystem::path assetFolder, PictureSet pictureSet);

    bool hasQuit() const { return hasQuit_; }

    std::filesystem::path assetFolder() const override { return assetFolder_; }
    PictureSet pictureSet() const override { return pictureSet_; }
    Language language() const override;
    Settings& settings() override { return settings_; }
    Audio& audio() override { return *audio_; }
    std::int64_t timeOfDay() override;
    std::uint32_t randomDevice() override;
    void log(const std::string& tag, const std::string& line) override;
    void reportMissing(const std::string& name, const std::string& reason) override;
    void receiveMessage(const std::string& message, const MessageParameters& parameters) override;
    void receiveAnalytics(const std::string& category, const std::string& action,
                          const std::string& label) override;
    void quit() override { hasQuit_ = true; }

private:
    // Must stay declared before audio_: the constructor moves its argument in here and then opens
    // the mixer with this member.
    std::filesystem::path assetFolder_;
    PictureSet pictureSet_;
    Settings settings_;
    std::unique_ptr<Audio> audio_;
    bool hasQuit_ = false;
};

} // namespace flockbash
