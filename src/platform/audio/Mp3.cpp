#include "platform/audio/Mp3.h"

#include <array>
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

/// Where the first frame begins: after the ID3 tag, if there is one.
std::size_t afterTag(std::string_view bytes) {
    if (!bytes.starts_with("ID3") || bytes.size() < 10)
        return 0;
    // Seven bits a byte, so that no sync is found in the size.
    std::size_t size = 0;
    for (std::size_t i = 6; i < 10; ++i)
        size = size << 7 | (static_cast<std::uint8_t>(bytes[i]) & 0x7f);
    const bool hasFooter = (static_cast<std::uint8_t>(bytes[5]) & 0x10) != 0;
    return 10 + size + (hasFooter ? 10 : 0);
}

} // namespace

std::optional<std::string> whyNotMp3(std::string_view bytes) {
    if (!frameAt(bytes, afterTag(bytes)))
        return "it is not an MP3";
    return std::nullopt;
}

std::optional<double> mp3Seconds(std::string_view bytes) {
    double seconds = 0;
    std::size_t at = afterTag(bytes);
    while (at < bytes.size()) {
        constexpr std::size_t tagAtTheEnd = 128;
        const std::size_t left = bytes.size() - at;
        // Too little for a header is what a file cut short leaves.
        if (left < 4 || (left == tagAtTheEnd && bytes.substr(at).starts_with("TAG")))
            break;
        const std::optional<Frame> frame = frameAt(bytes, at);
        if (!frame)
            return std::nullopt;
        seconds += static_cast<double>(frame->samples) / frame->sampleRate;
        at += frame->bytes;
    }
    return seconds;
}

} // namespace flockbash
