#include "platform/render/PictureFile.h"

#include "platform/Color.h"
#include "platform/storage/Assets.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <span>

namespace flockbash {

namespace {

constexpr std::array<unsigned char, 8> pngSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

/// The bytes of a file, read with bounds.
class Bytes {
public:
    explicit Bytes(std::string_view bytes) : bytes_(bytes) {}

    std::size_t size() const { return bytes_.size(); }
    bool has(std::size_t at, std::size_t count) const { return at <= size() && count <= size() - at; }
    int at(std::size_t place) const { return static_cast<unsigned char>(bytes_[place]); }
    /// `count` bytes from `place`, the first the highest, which must be there.
    std::uint32_t bigEndian(std::size_t place, std::size_t count) const {
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < count; ++i)
            value = value << 8 | static_cast<std::uint32_t>(at(place + i));
        return value;
    }
    bool startsWith(std::span<const unsigned char> start) const {
        return has(0, start.size()) &&
               std::ranges::equal(start, bytes_.substr(0, start.size()), {}, {},
                                  [](char byte) { return static_cast<unsigned char>(byte); });
    }
    /// The first 0xff from `place`, or the end.
    std::size_t nextMarkerByte(std::size_t place) const {
        const std::size_t found = bytes_.find('\xff', place);
        return found == std::string_view::npos ? size() : found;
    }

private:
    std::string_view bytes_;
};

bool isPng(const Bytes& bytes) { return bytes.startsWith(pngSignature); }
bool isJpeg(const Bytes& bytes) { return bytes.startsWith(std::array<unsigned char, 2>{0xff, 0xd8}); }

PictureHeader damaged(const std::string& what) { return {.failure = "it is not a picture: " + what}; }

std::string sizeInWords(long long width, long long height) {
    return std::to_string(width) + " x " + std::to_string(height) + " pixels";
}

PictureHeader checked(std::uint32_t width, std::uint32_t height) {
    if (width == 0 || height == 0)
        return damaged("its header gives no size");
    if (width > largestPictureSide || height > largestPictureSide)
        return {.failure = "it is too large: " + sizeInWords(width, height) + ", where a texture holds " +
                           std::to_string(largestPictureSide) + " a side"};
    return {.size = PixelSize{static_cast<int>(width), static_cast<int>(height)}};
}

/// The chunk that must come first, right after the signature: its length, "IHDR", width and height.
PictureHeader readPng(const Bytes& bytes) {
    const std::size_t chunk = pngSignature.size();
    if (!bytes.has(chunk, 16))
        return damaged("its header is cut short");
    if (bytes.bigEndian(chunk, 4) != 13 || bytes.bigEndian(chunk + 4, 4) != 0x49484452) // "IHDR"
        return damaged("its header is damaged");
    return checked(bytes.bigEndian(chunk + 8, 4), bytes.bigEndian(chunk + 12, 4));
}

/// Markers that stand alone, with no segment: the restarts and TEM.
bool standsAlone(int marker) { return marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7); }

/// The size is in the frame header, which follows any number of other segments: none while the bytes
/// end before it.
std::optional<PictureHeader> readJpeg(const Bytes& bytes) {
    std::size_t at = 2;
    while (at < bytes.size()) {
        if (bytes.at(at) != 0xff)
            return damaged("its header is damaged");
        while (at < bytes.size() && bytes.at(at) == 0xff)
            ++at;
        if (at == bytes.size())
            break;
        const int marker = bytes.at(at++);
        if (standsAlone(marker))
            continue;
        if (marker == 0xd9 || marker == 0xda)
            return damaged("it has no frame header");
        if (!bytes.has(at, 2))
            break;
        const std::uint32_t length = bytes.bigEndian(at, 2);
        if (length < 2)
            return damaged("its header is damaged");
        const bool isFrame =
            marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
        if (!isFrame) {
            at += length;
            continue;
        }
        // The length, the precision, the height, the width and the number of colour components.
        if (length < 8)
            return damaged("its header is cut short");
        if (!bytes.has(at, 8))
            break;
        PictureHeader header = checked(bytes.bigEndian(at + 5, 2), bytes.bigEndian(at + 3, 2));
        // Grey or YCbCr; four components are CMYK, whose K would be taken for alpha.
        if (const int components = bytes.at(at + 7); header.size && components != 1 && components != 3)
            return PictureHeader{.failure = "it is a JPEG of " + std::to_string(components) +
                                            " colour components, where the game draws 1 or 3"};
        return header;
    }
    return std::nullopt;
}

/// Why a JPEG does not reach its end marker: the decoder itself makes up what is missing, in grey.
std::optional<std::string> whyNotWhole(const Bytes& bytes) {
    std::size_t at = 2;
    while (at < bytes.size()) {
        if (bytes.at(at) != 0xff)
            return "it is damaged between its segments";
        while (at < bytes.size() && bytes.at(at) == 0xff)
            ++at;
        if (at == bytes.size())
            break;
        const int marker = bytes.at(at++);
        if (marker == 0xd9)
            return std::nullopt;
        if (standsAlone(marker))
            continue;
        if (!bytes.has(at, 2))
            break;
        const std::uint32_t length = bytes.bigEndian(at, 2);
        if (length < 2)
            return "it is damaged between its segments";
        at += length;
        if (marker != 0xda)
            continue;
        // A scan's coded data runs to the next marker; 0xff there is followed by 0, or is a restart.
        while ((at = bytes.nextMarkerByte(at)) + 1 < bytes.size()) {
            const int next = bytes.at(at + 1);
            if (next != 0 && !standsAlone(next) && next != 0xff)
                break;
            at += next == 0xff ? 1 : 2;
        }
    }
    return "it is cut short";
}

void premultiply(SDL_Surface& picture) {
    for (Color& pixel :
         std::span(static_cast<Color*>(picture.pixels), static_cast<std::size_t>(picture.w) * picture.h))
        pixel = pixel.premultiplied();
}

/// Each part stretched from its place to its place in the other layout, with clear gaps between.
SdlHandle<SDL_Surface> relaidOut(SDL_Surface& picture, const Relayout& layout) {
    SdlHandle<SDL_Surface> relaid(
        SDL_CreateRGBSurfaceWithFormat(0, layout.size.width, layout.size.height, 32, SDL_PIXELFORMAT_RGBA32));
    if (!relaid)
        return relaid;
    // Premultiplied, so that stretching blends each pixel's colour by its weight.
    for (const auto& [from, to] : layout.parts) {
        SDL_Rect source{from.x, from.y, from.width, from.height};
        SDL_Rect target{to.x, to.y, to.width, to.height};
        SDL_SoftStretchLinear(&picture, &source, relaid.get(), &target);
    }
    return relaid;
}

/// What the header tells, or none for a JPEG whose frame header comes after these bytes.
std::optional<PictureHeader> readHeaderSoFar(std::string_view contents) {
    const Bytes bytes(contents);
    if (isPng(bytes))
        return readPng(bytes);
    if (isJpeg(bytes))
        return readJpeg(bytes);
    // GIF, SVG, BMP and the like say their size only to a decoder, and may claim gigabytes.
    return damaged("it is neither a PNG nor a JPEG");
}

} // namespace

PictureHeader readPictureHeader(std::string_view contents) {
    return readHeaderSoFar(contents).value_or(damaged("its header is cut short"));
}

PictureFile readPictureFile(const std::filesystem::path& path, std::string name) {
    // Enough for the header of every picture the game is built with. Only a JPEG's frame header may come
    // later, after any number of other segments, and only for such a one is the rest read on this thread:
    // every other file is told from these bytes, however large it is.
    constexpr std::size_t headerBytes = 1 << 16;
    PictureFile picture{std::move(name), readFileStart(path, largestPictureBytes, headerBytes)};
    if (!picture.file.start.isWhole()) {
        picture.header.failure = whyNotRead(picture.file.start);
        return picture;
    }
    std::optional<PictureHeader> header = readHeaderSoFar(picture.file.start.bytes);
    if (!header && picture.file.rest) {
        picture.file.start = readRest(picture.file);
        header = picture.file.start.isWhole() ? readHeaderSoFar(picture.file.start.bytes)
                                              : PictureHeader{.failure = whyNotRead(picture.file.start)};
    }
    picture.header = header.value_or(damaged("its header is cut short"));
    if (!picture.header.size)
        picture.file = {};
    return picture;
}

DecodedPicture decodePicture(PictureFile& picture) {
    if (picture.header.failure)
        return {.failure = *picture.header.failure};
    const FileBytes read = readRest(picture.file);
    if (!read.isWhole())
        return {.failure = whyNotRead(read)};
    const Bytes bytes(read.bytes);
    if (isJpeg(bytes)) {
        if (std::optional<std::string> reason = whyNotWhole(bytes))
            return {.failure = "it is not a picture: " + *reason};
    }
    SDL_RWops* const source = SDL_RWFromConstMem(read.bytes.data(), static_cast<int>(read.bytes.size()));
    const SdlHandle<SDL_Surface> loaded(isPng(bytes) ? IMG_LoadPNG_RW(source) : IMG_LoadJPG_RW(source));
    SDL_RWclose(source);
    SdlHandle<SDL_Surface> pixels(loaded ? SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0)
                                         : nullptr);
    if (!pixels) {
        const std::string why = SDL_GetError();
        return {.failure = "it is not a picture: " + (why.empty() ? "it cannot be decoded" : why)};
    }
    const PixelSize size{pixels->w, pixels->h};
    if (const PixelSize told = *picture.header.size; size != told)
        return {.failure = "it is " + sizeInWords(size.width, size.height) + ", where its header says " +
                           sizeInWords(told.width, told.height)};
    const bool isOpaque = loaded->format->BytesPerPixel == 3;
    if (!isOpaque)
        premultiply(*pixels);
    if (picture.relayout) {
        if (SdlHandle<SDL_Surface> relaid = relaidOut(*pixels, *picture.relayout))
            return {std::move(relaid), false, {}};
        return {.failure = std::string("it cannot be laid out anew: ") + SDL_GetError()};
    }
    return {std::move(pixels), isOpaque, {}};
}

} // namespace flockbash
