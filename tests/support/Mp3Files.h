#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

/// MP3 files as encoders and tagging tools write them, made a byte at a time: silent frames, and the
/// tags that go before and after them.
namespace flockbash::mp3 {

/// `count` silent frames with this header, each `bytes` long.
inline std::string frames(std::string_view header, std::size_t bytes, int count) {
    std::string frame(header);
    frame.resize(bytes, '\0');
    std::string sound;
    sound.reserve(bytes * static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        sound += frame;
    return sound;
}

/// Silence at 320 kb/s and 44.1 kHz, joint stereo: padded frames of 1045 bytes and 1152 samples, as
/// many as fit in `seconds`.
inline std::string at320(double seconds) {
    return frames("\xff\xfb\xe2\x44", 1045, static_cast<int>(std::floor(seconds * 44100 / 1152)));
}

/// `value` in `count` bytes, the lowest first.
inline std::string littleEndian(std::uint32_t value, int count) {
    std::string bytes;
    for (int i = 0; i < count; ++i)
        bytes += static_cast<char>(value >> (8 * i) & 0xff);
    return bytes;
}

/// `value` in four bytes of seven bits, the highest first.
inline std::string synchsafe(std::uint32_t value) {
    std::string bytes;
    for (int shift = 21; shift >= 0; shift -= 7)
        bytes += static_cast<char>(value >> shift & 0x7f);
    return bytes;
}

/// `bytes` of noise that begins as a JPEG picture does. It holds syncs of frames, as pictures may.
inline std::string picture(std::size_t bytes) {
    std::string picture = "\xff\xd8\xff\xe0";
    for (std::uint32_t seed = 1; picture.size() < bytes;) {
        seed = seed * 1103515245 + 12345;
        picture += static_cast<char>(seed >> 16);
    }
    return picture;
}

/// An ID3v2.4 tag with a title and, if one is given, a picture. With `footer` it can stand at the end
/// of the file, where it is found from its footer.
inline std::string id3v2(std::string_view picture = {}, bool footer = false) {
    const auto frame = [](std::string_view id, const std::string& body) {
        return std::string(id) + synchsafe(static_cast<std::uint32_t>(body.size())) + std::string(2, '\0') +
               body;
    };
    std::string body = frame("TIT2", std::string("\x03", 1) + "Bleat");
    if (!picture.empty())
        body += frame("APIC", std::string("\x00image/jpeg\x00\x03\x00", 14) + std::string(picture));
    const std::string size = synchsafe(static_cast<std::uint32_t>(body.size()));
    const char flags = footer ? '\x10' : '\0';
    std::string tag = "ID3\x04" + std::string(1, '\0') + flags + size + body;
    if (footer)
        tag += "3DI\x04" + std::string(1, '\0') + flags + size;
    return tag;
}

/// An APEv2 tag of one item, with its header before the item if asked; its footer always ends it.
inline std::string ape(bool header, std::string_view title = "Bleat") {
    const std::string item = littleEndian(static_cast<std::uint32_t>(title.size()), 4) + littleEndian(0, 4) +
                             "Title" + '\0' + std::string(title);
    const auto border = [&](std::uint32_t flags) {
        return "APETAGEX" + littleEndian(2000, 4) +
               littleEndian(static_cast<std::uint32_t>(item.size()) + 32, 4) + littleEndian(1, 4) +
               littleEndian(flags, 4) + std::string(8, '\0');
    };
    constexpr std::uint32_t hasHeader = 1u << 31;
    constexpr std::uint32_t isHeader = 1u << 29;
    return (header ? border(hasHeader | isHeader) : "") + item + border(header ? hasHeader : 0);
}

/// A Lyrics3v2 tag, which stands before an ID3v1 tag: its fields, their size in six digits, and its end.
inline std::string lyrics3(std::string_view lyrics = "Bleat") {
    std::string length = std::to_string(lyrics.size());
    const std::string fields = "LYRICSBEGIN" + std::string("IND00002") + "10" + "LYR" +
                               std::string(5 - length.size(), '0') + length + std::string(lyrics);
    const std::string size = std::to_string(fields.size());
    return fields + std::string(6 - size.size(), '0') + size + "LYRICS200";
}

/// An ID3v1 tag: 128 bytes at the very end.
inline std::string id3v1() {
    std::string tag = "TAGBleat";
    tag.resize(128, '\0');
    return tag;
}

} // namespace flockbash::mp3
