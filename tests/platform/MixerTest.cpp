#include "platform/audio/Mixer.h"
#include "platform/storage/Assets.h"
#include "support/Game.h"
#include "support/Mp3Files.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

namespace flockbash {
namespace {

/// The loudest sample in the first half second of the real mix, recorded to a file.
float peakOf(const std::function<void(Audio&)>& play) {
    const TempFolder folder;
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", (folder / "mix").c_str(), 1);
    {
        const std::unique_ptr<Audio> mixer = openMixer(assetsBesideProgram());
        play(*mixer);
        constexpr std::uintmax_t halfSecond = 44100 * sizeof(float);
        const std::uintmax_t start = std::filesystem::file_size(folder / "mix");
        while (std::filesystem::file_size(folder / "mix") < start + halfSecond)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    const std::string bytes = folder.read("mix");
    std::vector<float> samples(bytes.size() / sizeof(float));
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
    const auto [lowest, highest] = std::ranges::minmax(samples);
    return std::max(-lowest, highest);
}

TEST(Mixer, TwentyEffectsAtOnceDoNotClip) {
    const float peak = peakOf([](Audio& mixer) {
        mixer.playMusic("snd_back_play.mp3");
        for (int i = 0; i < 20; ++i)
            mixer.playEffect("snd_explosion.mp3", false);
    });
    EXPECT_GT(peak, 0.9f);
    EXPECT_LT(peak, 1.0f);
}

TEST(Mixer, WhatIsSwitchedOffIsSilent) {
    EXPECT_EQ(peakOf([](Audio& mixer) {
                  mixer.setMusicVolume(0);
                  mixer.setEffectsVolume(0);
                  mixer.playMusic("snd_back_play.mp3");
                  mixer.playEffect("snd_start.mp3", true);
              }),
              0);
}

// Each sound is checked before it is decoded, and none that the game is built with may fail the checks.
TEST(Mixer, TakesEveryBuiltEffectAndMusic) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // Before the game's decoding threads, as the desktop opens it.
    const std::unique_ptr<Audio> mixer = openMixer(assetsBesideProgram());
    Game game;
    int effects = 0;
    for (const auto& entry : std::filesystem::directory_iterator(assetsBesideProgram())) {
        if (entry.path().extension() != ".mp3")
            continue;
        // Music is what is too large to be an effect.
        if (entry.file_size() > 1 << 20) {
            mixer->playMusic(entry.path().filename());
        } else {
            mixer->playEffect(entry.path().filename(), false);
            ++effects;
        }
    }
    EXPECT_GT(effects, 30);
    EXPECT_EQ(game.count({"missing"}), 0);
}

std::string builtFile(const std::string& file) {
    std::ostringstream bytes;
    bytes << std::ifstream(assetsBesideProgram() / file, std::ios::binary).rdbuf();
    return bytes.str();
}

// Loud effects within the 12 s, and sounds with the tags and padding that encoders and tagging tools
// write: each is decoded and played, and none is told missing.
TEST(Mixer, TakesWhatEncodersAndTaggersWrite) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const TempFolder folder;
    const std::string click = builtFile("snd_click.mp3");
    const std::map<std::string, std::string> effects{
        {"fx_11.9s_at_320.mp3", mp3::at320(11.9)},
        {"fx_6s_at_320.mp3", mp3::at320(6)},
        // A picture of 500 KB, as a cover might be.
        {"fx_12s_at_320_pictured.mp3", mp3::id3v2(mp3::picture(500'000)) + mp3::at320(12)},
        {"fx_ape.mp3", click + mp3::ape(true)},
        {"fx_ape_id3v1.mp3", click + mp3::ape(false) + mp3::id3v1()},
        {"fx_lyrics3_id3v1.mp3", click + mp3::lyrics3() + mp3::id3v1()},
        {"fx_zeros.mp3", click + std::string(2000, '\0')},
        {"fx_two_id3v2.mp3", mp3::id3v2() + mp3::id3v2(mp3::picture(30'000)) + click},
        {"fx_id3v2_at_the_end.mp3", click + mp3::id3v2(mp3::picture(30'000), true)}};
    for (const auto& [file, bytes] : effects)
        folder.write(file, bytes);
    folder.write("music_two_id3v2.mp3",
                 mp3::id3v2() + mp3::id3v2(mp3::picture(30'000)) + builtFile("snd_back_play.mp3"));
    const std::unique_ptr<Audio> mixer = openMixer(folder.path());
    Game game;
    for (const auto& [file, bytes] : effects)
        mixer->playEffect(file, false);
    mixer->playMusic("music_two_id3v2.mp3");
    EXPECT_EQ(game.count({"missing"}), 0);
}

TEST(Mixer, WithoutADeviceTheGameIsSilent) {
    setenv("SDL_AUDIODRIVER", "none-such", 1);
    const std::unique_ptr<Audio> mixer = openMixer(assetsBesideProgram());
    mixer->playMusic("snd_back_play.mp3");
    EXPECT_NE(mixer->playEffect("snd_click.mp3", false), 0u);
}

} // namespace
} // namespace flockbash
