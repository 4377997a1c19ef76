#include "platform/audio/Mp3.h"

#include <gtest/gtest.h>

namespace flockbash {
namespace {

/// `count` silent frames with this header, each `bytes` long.
std::string frames(const std::string& header, std::size_t bytes, int count) {
    std::string frame = header;
    frame.resize(bytes, '\0');
    std::string sound;
    for (int i = 0; i < count; ++i)
        sound += frame;
    return sound;
}

// 128 kb/s at 44.1 kHz, one channel, as the built effects are: 417 bytes of 1152 samples.
const std::string mpeg1 = frames("\xff\xfb\x90\xc4", 417, 10);
// 8 kb/s at 8 kHz: 72 bytes of 576 samples.
const std::string mpeg25 = frames("\xff\xe3\x18\xc0", 72, 10);
// MPEG 2, 64 kb/s at 24 kHz, padded: 192 + 1 bytes of 576 samples.
const std::string mpeg2 = frames("\xff\xf3\x86\xc0", 193, 10);
const std::string id3 = std::string("ID3\x04\x00\x00\x00\x00\x01\x00", 10) + std::string(128, 'x');

struct Length {
    const char* what;
    std::string bytes;
    std::optional<double> seconds;
};

void PrintTo(const Length& length, std::ostream* out) { *out << length.what; }

class Mp3Length : public testing::TestWithParam<Length> {};

TEST_P(Mp3Length, IsCountedFromItsFrames) {
    const std::optional<double> seconds = mp3Seconds(GetParam().bytes);
    ASSERT_EQ(seconds.has_value(), GetParam().seconds.has_value());
    if (seconds) {
        EXPECT_NEAR(*seconds, *GetParam().seconds, 1e-9);
    }
}

INSTANTIATE_TEST_SUITE_P(
    , Mp3Length,
    testing::Values(Length{"MPEG 1", mpeg1, 11520 / 44100.0}, Length{"MPEG 2.5", mpeg25, 0.72},
                    Length{"MPEG 2, padded", mpeg2, 0.24},
                    Length{"after an ID3 tag, with one of 128 bytes at the end",
                           id3 + mpeg25 + "TAG" + std::string(125, ' '), 0.72},
                    Length{"cut short in a frame", mpeg25.substr(0, 700), 0.72},
                    Length{"cut short in a header", mpeg25 + "\xff\xe3", 0.72},
                    Length{"with a byte between two frames", mpeg25.substr(0, 72) + "x" + mpeg25,
                           std::nullopt},
                    Length{"with more after the tag at the end",
                           mpeg25 + "TAG" + std::string(125, ' ') + mpeg25, std::nullopt},
                    Length{"of a free bit rate", frames("\xff\xfb\x00\xc4", 417, 10), std::nullopt},
                    Length{"of layer II", frames("\xff\xfd\x90\xc4", 417, 10), std::nullopt}));

TEST(Mp3Kind, IsToldFromTheFirstFrame) {
    EXPECT_EQ(whyNotMp3(mpeg1), std::nullopt);
    EXPECT_EQ(whyNotMp3(id3 + mpeg2), std::nullopt);
    for (const std::string& other :
         {std::string("RIFF\x24\x00\x00\x00WAVEfmt "), std::string("fLaC\x00\x00\x00\x22"),
          std::string("OggS"), id3 + "fLaC", id3, std::string()})
        EXPECT_EQ(whyNotMp3(other), "it is not an MP3") << other;
}

} // namespace
} // namespace flockbash
