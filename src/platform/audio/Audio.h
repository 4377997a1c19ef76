#pragma once

#include <string>

namespace flockbash {

/// Names one playing of an effect. 0 names none.
using EffectId = unsigned;

/// One looping music track and any number of effects. This base class is what a machine without a
/// sound device has: it plays nothing.
class Audio {
public:
    virtual ~Audio() = default;

    virtual EffectId playEffect(const std::string& /*file*/, bool /*loop*/) { return ++lastEffectId_; }
    virtual void stopEffect(EffectId /*id*/) {}
    virtual void stopAllEffects() {}
    virtual void pauseAllEffects() {}
    virtual void resumeAllEffects() {}

    /// Replaces the music that is playing.
    virtual void playMusic(const std::string& /*file*/) {}
    virtual void stopMusic() {}
    virtual void pauseMusic() {}
    virtual void resumeMusic() {}

    /// From 0 to 1.
    virtual void setEffectsVolume(float /*volume*/) {}
    virtual void setMusicVolume(float /*volume*/) {}

private:
    EffectId lastEffectId_ = 0;
};

Audio& audio();

} // namespace flockbash
