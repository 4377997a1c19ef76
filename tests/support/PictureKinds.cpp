#include "support/PictureKinds.h"

#include <SDL_image.h>

#include <gtest/gtest.h>

#include <vector>

namespace flockbash {

namespace {

std::string bigEndian(std::uint32_t value, int bytes) {
    std::string word;
    for (int i = bytes - 1; i >= 0; --i)
        word += static_cast<char>(value >> (8 * i));
    return word;
}

std::uint32_t crcOf(const std::string& bytes) {
    std::uint32_t value = 0xffffffff;
    for (const char byte : bytes) {
        value ^= static_cast<unsigned char>(byte);
        for (int bit = 0; bit < 8; ++bit)
            value = value >> 1 ^ (value & 1 ? 0xedb88320 : 0);
    }
    return ~value;
}

std::string chunk(const std::string& type, const std::string& data) {
    return bigEndian(static_cast<std::uint32_t>(data.size()), 4) + type + data +
           bigEndian(crcOf(type + data), 4);
}

std::string png(std::uint32_t width, std::uint32_t height, const std::string& compressed) {
    return std::string("\x89PNG\r\n\x1a\n") +
           chunk("IHDR",
                 bigEndian(width, 4) + bigEndian(height, 4) + std::string("\x08\x06\x00\x00\x00", 5)) +
           chunk("IDAT", compressed) + chunk("IEND", "");
}

/// Bytes as a zlib stream of stored blocks, uncompressed.
std::string stored(const std::string& bytes) {
    std::string stream = "\x78\x01";
    std::size_t at = 0;
    do {
        const std::size_t length = std::min<std::size_t>(bytes.size() - at, 0xffff);
        const bool isLast = at + length == bytes.size();
        stream += static_cast<char>(isLast ? 1 : 0);
        stream += static_cast<char>(length) + std::string(1, static_cast<char>(length >> 8));
        stream += static_cast<char>(~length) + std::string(1, static_cast<char>(~length >> 8));
        stream += bytes.substr(at, length);
        at += length;
    } while (at < bytes.size());
    std::uint32_t low = 1;
    std::uint32_t high = 0;
    for (const char byte : bytes) {
        low = (low + static_cast<unsigned char>(byte)) % 65521;
        high = (high + low) % 65521;
    }
    return stream + bigEndian(high << 16 | low, 4);
}

std::string bytesOf(std::initializer_list<int> values) {
    std::string bytes;
    for (const int value : values)
        bytes += static_cast<char>(value);
    return bytes;
}

} // namespace

std::string plainPng(int width, int height) {
    std::string rows;
    for (int y = 0; y < height; ++y) {
        rows += '\0';
        for (int x = 0; x < width; ++x)
            rows += bytesOf({0, 0, 255, 255});
    }
    return png(static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height), stored(rows));
}

std::string pngClaiming(std::uint32_t width, std::uint32_t height) {
    return png(width, height, bytesOf({0x78, 0x9c, 0x03, 0x00, 0x00, 0x00, 0x00, 0x01}));
}

std::string jpegClaiming(int width, int height, int components) {
    return bytesOf({0xff, 0xd8, 0xff, 0xe0, 0, 4, 0, 0, 0xff, 0xc0, 0, 17, 8, height >> 8, height, width >> 8,
                    width, components});
}

std::string cmykJpeg() {
    // One block a component, every coefficient 0: a DC table and an AC table of one code, "0", each,
    // and so two bits a block.
    std::string jpeg = bytesOf({0xff, 0xd8, 0xff, 0xdb, 0, 67, 0}) + std::string(64, '\x01');
    jpeg += bytesOf({0xff, 0xc0, 0, 20, 8, 0, 8, 0, 8, 4});
    for (int component = 1; component <= 4; ++component)
        jpeg += bytesOf({component, 0x11, 0});
    for (const int table : {0x00, 0x10})
        jpeg += bytesOf({0xff, 0xc4, 0, 20, table, 1}) + std::string(15, '\0') + '\0';
    jpeg += bytesOf({0xff, 0xda, 0, 14, 4});
    for (int component = 1; component <= 4; ++component)
        jpeg += bytesOf({component, 0});
    return jpeg + bytesOf({0, 63, 0, 0x00, 0xff, 0xd9});
}

std::string convertedTo(const std::string& picture, const std::string& kind) {
    const SdlHandle<SDL_Surface> pixels(
        IMG_Load_RW(SDL_RWFromConstMem(picture.data(), static_cast<int>(picture.size())), 1));
    if (!pixels) {
        ADD_FAILURE() << SDL_GetError();
        return {};
    }
    std::vector<char> buffer(static_cast<std::size_t>(pixels->w) * pixels->h * 4 + 4096);
    SDL_RWops* const out = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
    const int failed =
        kind == "jpg" ? IMG_SaveJPG_RW(pixels.get(), out, 0, 90) : SDL_SaveBMP_RW(pixels.get(), out, 0);
    EXPECT_EQ(failed, 0) << SDL_GetError();
    const auto size = static_cast<std::size_t>(SDL_RWtell(out));
    SDL_RWclose(out);
    return {buffer.data(), size};
}

std::string gif() {
    return std::string("GIF89a") + bytesOf({1, 0, 1, 0, 0x80, 0, 0, 0xff, 0xff, 0xff, 0,    0, 0, 0x2c, 0,
                                            0, 0, 0, 1, 0,    1, 0, 0,    2,    2,    0x44, 1, 0, 0x3b});
}

std::string binaryPpm() {
    std::string pixels;
    for (int i = 0; i < 30 * 30; ++i)
        pixels += bytesOf({0, 0, 255});
    return "P6\n30 30\n255\n" + pixels;
}

std::string qoi() {
    // One blue pixel, and runs of 62 and then 31 of it.
    std::string bytes = "qoif" + bigEndian(30, 4) + bigEndian(30, 4) + bytesOf({4, 0, 0xff, 0, 0, 255, 255});
    for (int run = 0; run < 14; ++run)
        bytes += static_cast<char>(0xc0 | 61);
    bytes += static_cast<char>(0xc0 | 30);
    return bytes + std::string(7, '\0') + '\x01';
}

std::string svg() {
    return R"(<svg xmlns="http://www.w3.org/2000/svg" width="30" height="30">)"
           R"(<rect width="30" height="30" fill="#00f"/></svg>)";
}

} // namespace flockbash
