#include "platform/audio/Mixer.h"

#include "platform/audio/Mp3.h"
#include "platform/storage/Assets.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <map>
#include <span>

namespace flockbash {

namespace {

constexpr int sampleRate = 44100;
constexpr int channelCount = 48;
/// The 12 s below at 320 kb/s, the most an MP3 may carry, take 480 KB; the rest is room for tags, a
/// cover picture of half a megabyte among them. Only the frames are decoded, and the file's bytes are
/// let go once they are. The built music is larger still, so that the mixer, which tries every sound
/// as an effect at start, refuses it by its size without reading it.
constexpr std::uintmax_t largestEffectBytes = 1 << 20;
/// Nearly three times the longest effect that is built (4.3 s): the mixer holds each effect whole, at
/// 350 KB a second.
constexpr double longestEffectSeconds = 12;
/// Ten times the largest music that is built. It is read whole, and streamed from memory.
constexpr std::uintmax_t largestMusicBytes = 16 << 20;
/// Long enough that an effect cut short does not click.
constexpr int stopFadeMilliseconds = 30;

struct MixerDeleter {
    void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
    void operator()(Mix_Music* music) const { Mix_FreeMusic(music); }
};

using Effect = std::unique_ptr<Mix_Chunk, MixerDeleter>;

/// The effect in `file`, decoded, or none with the reason in `why`. It is read once, and nothing is
/// decoded of a file that is no MP3 or would last too long.
Effect loadEffect(const std::filesystem::path& file, std::string& why) {
    const FileBytes read = readWholeFile(file, largestEffectBytes);
    if (!read.isWhole()) {
        why = whyNotRead(read);
        return nullptr;
    }
    if (const std::optional<std::string> notMp3 = whyNotMp3(read.bytes)) {
        why = *notMp3;
        return nullptr;
    }
    const std::optional<Mp3Frames> frames = mp3Frames(read.bytes);
    if (!frames) {
        why = "its frames are broken";
        return nullptr;
    }
    if (frames->seconds > longestEffectSeconds) {
        char line[80];
        std::snprintf(line, sizeof line, "it lasts %.1f s, more than the %g an effect may", frames->seconds,
                      longestEffectSeconds);
        why = line;
        return nullptr;
    }
    // The frames alone, so that the decoder finds none in the tags, and plays no longer than was counted.
    Effect effect(
        Mix_LoadWAV_RW(SDL_RWFromConstMem(frames->bytes.data(), static_cast<int>(frames->bytes.size())), 1));
    if (!effect)
        why = Mix_GetError();
    return effect;
}

int mixerVolume(float volume) { return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)); }

/// Turns the whole mix down the moment it would clip, and lets it swell back. Runs on the audio thread.
void limit(void* state, Uint8* stream, int bytes) {
    constexpr float ceiling = 0.97f;
    constexpr float recoveryPerSample = 1 / (0.25f * 2 * sampleRate);
    float& gain = *static_cast<float*>(state);
    for (float& sample :
         std::span(reinterpret_cast<float*>(stream), static_cast<std::size_t>(bytes) / sizeof(float))) {
        gain += (1 - gain) * recoveryPerSample;
        if (std::abs(sample) * gain > ceiling)
            gain = ceiling / std::abs(sample);
        sample *= gain;
    }
}

class Mixer final : public Audio {
public:
    explicit Mixer(std::filesystem::path folder) : folder_(std::move(folder)) {
        Mix_AllocateChannels(channelCount);
        Mix_SetPostMix(limit, &limiterGain_);
        std::error_code error;
        // Stepped by hand: a folder that fails part way only ends the list, where the loop's own step
        // would throw.
        for (std::filesystem::directory_iterator entry(folder_, error), end; !error && entry != end;
             entry.increment(error)) {
            // Music is too large to be an effect. What cannot be had is told when it is played.
            std::string why;
            if (entry->path().extension() == ".mp3")
                effects_[entry->path().filename()] = loadEffect(entry->path(), why);
        }
    }

    ~Mixer() override {
        music_.reset();
        effects_.clear();
        Mix_SetPostMix(nullptr, nullptr);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    EffectId playEffect(const std::string& file, bool loop) override {
        const EffectId id = Audio::playEffect(file, loop);
        auto& effect = effects_[file];
        std::string why;
        if (!effect)
            effect = loadEffect(folder_ / file, why);
        if (!effect) {
            reportMissing(file, why);
        } else if (const int channel = Mix_GroupAvailable(-1); channel >= 0) {
            // A channel that was faded out may still be turned down.
            Mix_Volume(channel, effectsVolume_);
            Mix_PlayChannel(channel, effect.get(), loop ? -1 : 0);
            playing_.at(static_cast<std::size_t>(channel)) = id;
        }
        return id;
    }

    void stopEffect(EffectId id) override {
        const auto channel = std::ranges::find(playing_, id);
        if (id == 0 || channel == playing_.end())
            return;
        // A silent channel cannot fade.
        const int index = static_cast<int>(channel - playing_.begin());
        if (Mix_FadeOutChannel(index, stopFadeMilliseconds) == 0)
            Mix_HaltChannel(index);
    }

    void stopAllEffects() override { Mix_HaltChannel(-1); }
    void pauseAllEffects() override { Mix_Pause(-1); }
    void resumeAllEffects() override { Mix_Resume(-1); }

    void playMusic(const std::string& file) override {
        stopMusic();
        FileBytes read = readWholeFile(folder_ / file, largestMusicBytes);
        std::optional<std::string> why = read.isWhole() ? whyNotMp3(read.bytes) : whyNotRead(read);
        if (!why) {
            musicBytes_ = std::move(read.bytes);
            SDL_RWops* bytes = SDL_RWFromConstMem(musicBytes_.data(), static_cast<int>(musicBytes_.size()));
            music_.reset(Mix_LoadMUSType_RW(bytes, MUS_MP3, 1));
            if (!music_ || Mix_PlayMusic(music_.get(), -1) != 0)
                why = Mix_GetError();
        }
        if (why)
            reportMissing(file, *why);
    }

    void stopMusic() override {
        music_.reset();
        musicBytes_.clear();
        musicBytes_.shrink_to_fit();
    }
    void pauseMusic() override { Mix_PauseMusic(); }
    void resumeMusic() override { Mix_ResumeMusic(); }

    void setEffectsVolume(float volume) override {
        effectsVolume_ = mixerVolume(volume);
        Mix_Volume(-1, effectsVolume_);
    }
    void setMusicVolume(float volume) override { Mix_VolumeMusic(mixerVolume(volume)); }

private:
    std::filesystem::path folder_;
    std::map<std::string, Effect> effects_;
    /// The music's file, which it is streamed from while it plays.
    std::string musicBytes_;
    std::unique_ptr<Mix_Music, MixerDeleter> music_;
    /// By channel.
    std::array<EffectId, channelCount> playing_{};
    int effectsVolume_ = MIX_MAX_VOLUME;
    float limiterGain_ = 1;
};

} // namespace

std::unique_ptr<Audio> openMixer(const std::filesystem::path& folder) {
    // Mixing in floats leaves the limiter something to work with when many effects add up.
    constexpr int bufferSamples = 512;
    if (Mix_OpenAudioDevice(sampleRate, AUDIO_F32SYS, 2, bufferSamples, nullptr, 0) == 0)
        return std::make_unique<Mixer>(folder);
    std::cerr << "playing without sound: " << Mix_GetError() << '\n';
    return std::make_unique<Audio>();
}

} // namespace flockbash
