#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace flockbash {

/// Why these bytes are not an MP3, or nothing when they are one from their first bytes: ID3 tags, if
/// any, one after another, and then an MPEG frame of layer III.
std::optional<std::string> whyNotMp3(std::string_view bytes);

/// The frames of an MP3, without the tags around them.
struct Mp3Frames {
    /// From the first frame's header to the end of the last frame, within the bytes they were found in.
    std::string_view bytes;
    double seconds = 0;
};

/// The frames of an MP3, found from their headers without decoding any. Every byte after the ID3 tags
/// at the start belongs to a frame, up to a last frame cut short, zero bytes, or the tags that tools
/// write at the end: ID3v1, APE, Lyrics3 v2 and ID3v2 with a footer, in any order. A file that is not
/// such a chain gives nothing, since a decoder that looks for frames in the rest could find any number
/// there.
std::optional<Mp3Frames> mp3Frames(std::string_view bytes);

} // namespace flockbash
