#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace flockbash {

/// Why these bytes are not an MP3, or nothing when they are one from their first bytes: an ID3 tag, if
/// any, and then an MPEG frame of layer III.
std::optional<std::string> whyNotMp3(std::string_view bytes);

/// How long an MP3 plays, counted from the headers of its frames without decoding any. Every byte after
/// the ID3 tag belongs to a frame, up to a last frame cut short or an ID3 tag of 128 bytes at the end; a
/// file that is not such a chain gives nothing, since a decoder that looks for frames in the rest could
/// find any number there.
std::optional<double> mp3Seconds(std::string_view bytes);

} // namespace flockbash
