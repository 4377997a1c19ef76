/*
 * Checks how MP3 bytes are measured and told from other files. Short streams of ten frames are
 * built once, then wrapped in tags, cut or broken by the cases below. The length tests compare
 * seconds, the kind tests the reason for a refusal, and the tag tests where the frames lie within
 * the file.
 */
#include "platform/audio/Mp3.h"
#include "support/Mp3Files.h"

#include <gtest/gtest.h>

namespace flockbash {
namespace {

using mp3::frames;

// 128 kb/s at 44.1 kHz, one channel, as the built effects are: 417 bytes of 1152 samples.
const std::string mpeg1 = frames("\xff\xfb\x90\xc4", 417, 10);
// 8 kb/s at 8 kHz: 72 bytes of 576 samples.
const std::string mpeg25 = frames("\xff\xe3\x18\xc0", 72, 10);
// MPEG 2, 64 kb/s at 24 kHz, padded: 192 + 1 bytes of 576 samples.
const std::string mpeg2 = frames("\xff\xf3\x86\xc0", 193, 10);
// Each of the last four header bytes carries 7 bits of the size, so 0, 0, 1, 0 gives 128, the
// length of the body. The explicit 10 keeps the zero bytes in the string.
const std::string id3 = std::string("ID3\x04\x00\x00\x00\x00\x01\x00", 10) + std::string(128, 'x');

// A case for `mp3Frames`; no `seconds` means that the bytes must be refused.
struct Length {
    const char* what;
    std::string bytes;
    std::optional<double> seconds;
};

// GoogleTest finds this by the argument's type and names the case by it when it fails, rather than
// dumping its bytes.
void PrintTo(const Length& length, std::ostream* out) { *out << length.what; }

class Mp3Length : public testing::TestWithParam<Length> {};

TEST_P(Mp3Length, IsCountedFromItsFrames) {
    const std::optional<Mp3Frames> frames = mp3Frames(GetParam().bytes);
    ASSERT_EQ(frames.has_value(), GetParam().seconds.has_value());
    if (frames) {
        EXPECT_NEAR(frames->seconds, *GetParam().seconds, 1e-9);
    }
}

// Ten frames of 576 samples last 5760 / 8000 = 0.72 s, or 5760 / 24000 = 0.24 s. Cut to 700 bytes,
// nine whole frames take 648 and the tenth has 52 left, yet it still counts in full. Anything
// between frames, or frames after a closing tag, refuses the whole file.
INSTANTIATE_TEST_SUITE_P(
    , Mp3Length,
    testing::Values(
        Length{"MPEG 1", mpeg1, 11520 / 44100.0}, Length{"MPEG 2.5", mpeg25, 0.72},
        Length{"MPEG 2, padded", mpeg2, 0.24},
        Length{"after an ID3 tag, with one of 128 bytes at the end",
               id3 + mpeg25 + "TAG" + std::string(125, ' '), 0.72},
        Length{"cut short in a frame", mpeg25.substr(0, 700), 0.72},
        Length{"cut short in a header", mpeg25 + "\xff\xe3", 0.72},
        Length{"with a byte between two frames", mpeg25.substr(0, 72) + "x" + mpeg25, std::nullopt},
        Length{"with more after the tag at the end", mpeg25 + "TAG" + std::string(125, ' ') + mpeg25,
               std::nullopt},
        Length{"with zero bytes and then more frames", mpeg25 + std::string(100, '\0') + mpeg25,
               std::nullopt},
        Length{"with an APEv2 tag and then more frames", mpeg25 + mp3::ape(true) + mpeg25, std::nullopt},
        Length{"with an APEv2 tag whose start is gone", mpeg25 + mp3::ape(true).substr(40), std::nullopt},
        Length{"with a Lyrics3v2 tag whose start is gone", mpeg25 + mp3::lyrics3().substr(1) + mp3::id3v1(),
               std::nullopt},
        Length{"of a free bit rate", frames("\xff\xfb\x00\xc4", 417, 10), std::nullopt},
        Length{"of layer II", frames("\xff\xfd\x90\xc4", 417, 10), std::nullopt}));

TEST(Mp3Kind, IsToldFromTheFirstFrame) {
    EXPECT_EQ(whyNotMp3(mpeg1), std::nullopt);
    EXPECT_EQ(whyNotMp3(id3 + mpeg2), std::nullopt);
    EXPECT_EQ(whyNotMp3(id3 + mp3::id3v2() + mpeg2), std::nullopt);
    // A tag alone is refused as well, and so is a tag followed by another format.
    for (const std::string& other :
         {std::string("RIFF\x24\x00\x00\x00WAVEfmt "), std::string("fLaC\x00\x00\x00\x22"),
          std::string("OggS"), id3 + "fLaC", id3, std::string()})
        EXPECT_EQ(whyNotMp3(other), "it is not an MP3") << other;
}

// What to put on either side of the same ten frames.
struct Tagged {
    const char* what;
    std::string before;
    std::string after;
};

void PrintTo(const Tagged& tagged, std::ostream* out) { *out << tagged.what; }

class Mp3Tags : public testing::TestWithParam<Tagged> {};

// What is decoded is the frames alone, found between the tags.
TEST_P(Mp3Tags, AreNoPartOfTheFrames) {
    const std::string file = GetParam().before + mpeg1 + GetParam().after;
    EXPECT_EQ(whyNotMp3(file), std::nullopt);
    const std::optional<Mp3Frames> frames = mp3Frames(file);
    ASSERT_TRUE(frames);
    // The result points into `file` itself, so its distance from the start must be the length of
    // the tags before it.
    EXPECT_EQ(frames->bytes.data() - file.data(), GetParam().before.size());
    EXPECT_EQ(frames->bytes.size(), mpeg1.size());
    EXPECT_NEAR(frames->seconds, 11520 / 44100.0, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    , Mp3Tags,
    testing::Values(Tagged{"APEv2 at the end", "", mp3::ape(false)},
                    Tagged{"APEv2 with its header at the end", "", mp3::ape(true)},
                    Tagged{"APEv2 then ID3v1", "", mp3::ape(true) + mp3::id3v1()},
                    Tagged{"Lyrics3v2 then ID3v1", "", mp3::lyrics3() + mp3::id3v1()},
                    Tagged{"zero bytes after the last frame", "", std::string(3000, '\0')},
                    Tagged{"zero bytes then ID3v1", "", std::string(3000, '\0') + mp3::id3v1()},
                    Tagged{"ID3v2 with its footer at the end", "", mp3::id3v2({}, true)},
                    Tagged{"two ID3v2 in a row before", mp3::id3v2() + mp3::id3v2(mp3::picture(2000)), ""},
                    Tagged{"ID3v2 with its footer before", mp3::id3v2({}, true), ""},
                    Tagged{"all of them", mp3::id3v2({}, true) + mp3::id3v2(),
                           std::string(10, '\0') + mp3::ape(false) + mp3::id3v2({}, true) + mp3::lyrics3() +
                               mp3::ape(true) + mp3::id3v1()}));

} // namespace
} // namespace flockbash
