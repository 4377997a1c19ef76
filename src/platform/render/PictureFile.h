#pragma once

#include "platform/render/Sdl.h"
#include "platform/storage/Files.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A picture file is opened once, on a descriptor that cannot block: its header is read at once, and the
// rest later, for decoding, from that same descriptor, so that what is decoded is always what was
// measured. Every picture the game is built with is a PNG or a JPEG, and no other kind is ever decoded.

namespace flockbash {

/// No picture may be wider or taller, in pixels. Every picture that the game is built with fits.
constexpr int largestPictureSide = 8192;
/// No picture file may hold more bytes: ten times the largest the game is built with.
constexpr std::uintmax_t largestPictureBytes = 16 << 20;

struct PixelSize {
    int width = 0;
    int height = 0;

    bool operator==(const PixelSize&) const = default;
};

/// What the header of a PNG or JPEG tells: its size, or why it cannot be drawn (it is of another kind, its
/// header is damaged, it is larger than a texture may be, or it is a JPEG of colours the game never ships).
/// Always one of the two.
struct PictureHeader {
    std::optional<PixelSize> size;
    std::optional<std::string> failure;
};
PictureHeader readPictureHeader(std::string_view bytes);

/// From the top left, in pixels.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

/// Where the parts of a picture go in one of another size and layout, for which it stands in.
struct Relayout {
    PixelSize size;
    /// Each from its place in this picture to its place in that one.
    std::vector<std::pair<PixelRect, PixelRect>> parts;
};

/// A picture file as far as it was read, and the name by which the host is told if it fails.
struct PictureFile {
    std::string name;
    /// Its start, with its header, and the file, still open, for the rest. Dropped once decoded.
    FileStart file;
    /// Why the file cannot be read, when it cannot.
    PictureHeader header;
    /// Decoded into that layout, if it has one.
    std::optional<Relayout> relayout;
};
PictureFile readPictureFile(const std::filesystem::path& path, std::string name);

/// A picture's pixels as RGBA32, top row first, premultiplied unless it is opaque; or why there are none.
struct DecodedPicture {
    SdlHandle<SDL_Surface> pixels;
    bool isOpaque = false;
    std::string failure;
};
/// Safe on any thread: it reads the rest of the file and touches nothing else. A picture cut short, or
/// whose pixels are not of the size its header gave, fails. A relaid one is not opaque, since its gaps
/// are clear.
DecodedPicture decodePicture(PictureFile& picture);

} // namespace flockbash
