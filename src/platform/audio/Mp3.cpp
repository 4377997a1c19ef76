#include "platform/audio/Mp3.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>

namespace flockbash {

namespace {

struct Frame {
    std::size_t bytes;
    int samples;
    int sampleRate;
};

/// The frame whose header starts at `at`, if one of layer III does.
std::optional<Frame> frameAt(std::string_view bytes, std::size_t at) {
    if (bytes.size() < at + 4)
        return std::nullopt;
    const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(bytes[at + i]); };
    // 0 for MPEG 2.5, 2 for MPEG 2, 3 for MPEG 1; 1 is no version.
    const int version = byte(1) >> 3 & 3;
    const int layer = byte(1) >> 1 & 3;
    const int bitRateIndex = byte(2) >> 4;
    const int sampleRateIndex = byte(2) >> 2 & 3;
    // A free bit rate gives no length to step by.
    if (byte(0) != 0xff || (byte(1) & 0xe0) != 0xe0 || version == 1 || layer != 1 || bitRateIndex == 0 ||
        bitRateIndex == 15 || sampleRateIndex == 3)
        return std::nullopt;
    constexpr std::array<int, 15> mpeg1KbitRates{0,   32,  40,  48,  56,  64,  80, 96,
                                                 112, 128, 160, 192, 224, 256, 320};
    constexpr std::array<int, 15> mpeg2KbitRates{0,  8,  16, 24,  32,  40,  48, 56,
                                                 64, 80, 96, 112, 128, 144, 160};
    constexpr std::array<int, 3> mpeg1SampleRates{44100, 48000, 32000};
    const bool isMpeg1 = version == 3;
    // Halved for MPEG 2, and halved again for 2.5.
    const int sampleRate =
        mpeg1SampleRates.at(static_cast<std::size_t>(sampleRateIndex)) >> (isMpeg1        ? 0
                                                                           : version == 2 ? 1
                                                                                          : 2);
    const int bitRate =
        1000 * (isMpeg1 ? mpeg1KbitRates : mpeg2KbitRates).at(static_cast<std::size_t>(bitRateIndex));
    const int samples = isMpeg1 ? 1152 : 576;
    const int padding = byte(2) >> 1 & 1;
    return Frame{static_cast<std::size_t>(samples / 8 * bitRate / sampleRate + padding), samples, sampleRate};
}

/// A size in four bytes of seven bits, the highest first, so that no sync is found in it.
std::size_t synchsafe(std::string_view four) {
    std::size_t size = 0;
    for (const char byte : four)
        size = size << 7 | (static_cast<std::uint8_t>(byte) & 0x7f);
    return size;
}

std::size_t littleEndian(std::string_view four) {
    std::size_t value = 0;
    for (auto byte = four.rbegin(); byte != four.rend(); ++byte)
        value = value << 8 | static_cast<std::uint8_t>(*byte);
    return value;
}

/// Where the first frame begins: after the ID3 tags, if there are any. A tool that tags a file may put
/// its tag before the one that is there.
std::size_t afterTags(std::string_view bytes) {
    std::size_t at = 0;
    while (bytes.size() >= at + 10 && bytes.substr(at).starts_with("ID3")) {
        const bool hasFooter = (static_cast<std::uint8_t>(bytes[at + 5]) & 0x10) != 0;
        at += 10 + synchsafe(bytes.substr(at + 6, 4)) + (hasFooter ? 10 : 0);
    }
    return at;
}

/// How many bytes the tag that ends `bytes` takes, or 0 if they end in none. A tag is taken only whole,
/// its start where its end says.
std::size_t tagAtTheEnd(std::string_view bytes) {
    const std::size_t size = bytes.size();
    // ID3v1: 128 bytes.
    if (size >= 128 && bytes.substr(size - 128).starts_with("TAG"))
        return 128;
    // APE: a footer of 32 bytes that counts the items and itself, and says whether a header of 32 more
    // stands before the items.
    if (size >= 32 && bytes.substr(size - 32).starts_with("APETAGEX")) {
        const std::size_t itemsAndFooter = littleEndian(bytes.substr(size - 20, 4));
        const bool hasHeader = littleEndian(bytes.substr(size - 12, 4)) >> 31 != 0;
        const std::size_t tag = itemsAndFooter + (hasHeader ? 32 : 0);
        if (itemsAndFooter >= 32 && tag <= size &&
            (!hasHeader || bytes.substr(size - tag).starts_with("APETAGEX")))
            return tag;
    }
    // Lyrics3 v2: fields from "LYRICSBEGIN", their size in six digits, and "LYRICS200".
    if (size >= 15 && bytes.ends_with("LYRICS200")) {
        const std::string_view digits = bytes.substr(size - 15, 6);
        std::size_t fields = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), fields);
        if (error == std::errc() && end == digits.data() + digits.size() && fields + 15 <= size &&
            bytes.substr(size - 15 - fields).starts_with("LYRICSBEGIN"))
            return fields + 15;
    }
    // ID3v2 with a footer, which is its header again with "3DI" for "ID3".
    if (size >= 20 && bytes.substr(size - 10).starts_with("3DI")) {
        const std::size_t tag = 20 + synchsafe(bytes.substr(size - 4));
        if (tag <= size && bytes.substr(size - tag).starts_with("ID3"))
            return tag;
    }
    return 0;
}

} // namespace

std::optional<std::string> whyNotMp3(std::string_view bytes) {
    if (!frameAt(bytes, afterTags(bytes)))
        return "it is not an MP3";
    return std::nullopt;
}

std::optional<Mp3Frames> mp3Frames(std::string_view bytes) {
    std::string_view audio = bytes.substr(std::min(afterTags(bytes), bytes.size()));
    // The last tag first: tools add theirs after those that are there, or before an ID3v1 tag.
    while (const std::size_t tag = tagAtTheEnd(audio))
        audio.remove_suffix(tag);
    double seconds = 0;
    std::size_t at = 0;
    while (at < audio.size()) {
        const std::string_view left = audio.substr(at);
        // Too little for a header is what a file cut short leaves; zero bytes to the end are padding.
        if (left.size() < 4 || left.find_first_not_of('\0') == std::string_view::npos)
            break;
        const std::optional<Frame> frame = frameAt(audio, at);
        if (!frame)
            return std::nullopt;
        seconds += static_cast<double>(frame->samples) / frame->sampleRate;
        at += frame->bytes;
    }
    return Mp3Frames{audio.substr(0, std::min(at, audio.size())), seconds};
}

} // namespace flockbash
