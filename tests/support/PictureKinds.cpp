/*
 * Builds small picture files in memory, mostly by writing out their headers and data by hand. The
 * PNG makers wrap their data in chunks with checksums, and plainPng stores its pixels
 * uncompressed, so no compressor is needed. greyBlocksJpeg does its own Huffman coding, and two
 * further functions rearrange or pad a finished JPEG without touching its scan. Only convertedTo
 * goes through SDL, decoding one file and saving it as another kind.
 */
#include "support/PictureKinds.h"

#include <SDL_image.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace flockbash {

namespace {

std::string bigEndian(std::uint32_t value, int bytes) {
    std::string word;
    for (int i = bytes - 1; i >= 0; --i)
        word += static_cast<char>(value >> (8 * i));
    return word;
}

// CRC-32 as PNG uses it, worked a bit at a time from the lowest: it starts from all ones and is
// inverted at the end.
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
    // The checksum covers the type and the data but not the length, which counts the data alone.
    return bigEndian(static_cast<std::uint32_t>(data.size()), 4) + type + data +
           bigEndian(crcOf(type + data), 4);
}

std::string png(std::uint32_t width, std::uint32_t height, const std::string& compressed) {
    // The explicit length of 5 keeps the zero bytes, at which a plain C string would end. They
    // follow a depth of 8 bits and colour type 6, which is RGBA.
    return std::string("\x89PNG\r\n\x1a\n") +
           chunk("IHDR",
                 bigEndian(width, 4) + bigEndian(height, 4) + std::string("\x08\x06\x00\x00\x00", 5)) +
           chunk("IDAT", compressed) + chunk("IEND", "");
}

/// Bytes as a zlib stream of stored blocks, uncompressed.
std::string stored(const std::string& bytes) {
    std::string stream = "\x78\x01";
    std::size_t at = 0;
    // The body runs at least once, so that empty input still gets the final block a stream must
    // have.
    do {
        // A stored block gives its length in 16 bits, so longer data is split: 70000 bytes become
        // blocks of 65535 and 4465.
        const std::size_t length = std::min<std::size_t>(bytes.size() - at, 0xffff);
        const bool isLast = at + length == bytes.size();
        stream += static_cast<char>(isLast ? 1 : 0);
        stream += static_cast<char>(length) + std::string(1, static_cast<char>(length >> 8));
        // The length is repeated with its bits inverted, lowest byte first in both: 5 is written
        // as 05 00 fa ff.
        stream += static_cast<char>(~length) + std::string(1, static_cast<char>(~length >> 8));
        stream += bytes.substr(at, length);
        at += length;
    } while (at < bytes.size());
    // Adler-32 of the uncompressed bytes, which ends a zlib stream, highest byte first unlike the
    // block lengths.
    std::uint32_t low = 1;
    std::uint32_t high = 0;
    for (const char byte : bytes) {
        low = (low + static_cast<unsigned char>(byte)) % 65521;
        high = (high + low) % 65521;
    }
    return stream + bigEndian(high << 16 | low, 4);
}

// Each value is cut to its lowest eight bits, so callers can pass `height >> 8, height` without a
// mask: 300 gives 1 and 44.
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
        // Each PNG row begins with its filter type, 0 for none, so a row of 30 pixels takes 121
        // bytes.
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
    // Nothing follows the component count, so a reader can learn the size but has no picture to
    // decode.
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
    // The first three bytes finish the scan header. The 0x00 after them is the whole scan: four
    // blocks of two bits fill it exactly, so it needs no padding.
    return jpeg + bytesOf({0, 63, 0, 0x00, 0xff, 0xd9});
}

// Writes the headers and tables, then codes each block as the size of its change in DC, the bits
// of that change and an end of block. `greys` should fill whole rows, since the height comes from
// an integer division: 6 greys in 3 columns give 24 x 16 pixels.
std::string greyBlocksJpeg(const std::vector<int>& greys, int columns, int restartInterval) {
    const int width = 8 * columns;
    const int height = 8 * (static_cast<int>(greys.size()) / columns);
    // Quantised by 1, so that a block's only coefficient, its DC, is 8 times its grey less 128.
    std::string jpeg = bytesOf({0xff, 0xd8, 0xff, 0xdb, 0, 67, 0}) + std::string(64, '\x01');
    jpeg += bytesOf({0xff, 0xc0, 0, 11, 8, height >> 8, height, width >> 8, width, 1, 1, 0x11, 0});
    // The DC table gives each of the twelve sizes of a difference a code of four bits, the size itself;
    // the AC table has only the end of a block, as "0".
    jpeg += bytesOf({0xff, 0xc4, 0, 31, 0x00, 0, 0, 0, 12}) + std::string(12, '\0');
    for (int size = 0; size < 12; ++size)
        jpeg += static_cast<char>(size);
    jpeg += bytesOf({0xff, 0xc4, 0, 20, 0x10, 1}) + std::string(15, '\0') + '\0';
    if (restartInterval > 0)
        jpeg += bytesOf({0xff, 0xdd, 0, 4, restartInterval >> 8, restartInterval});
    jpeg += bytesOf({0xff, 0xda, 0, 8, 1, 1, 0x00, 0, 63, 0});

    std::uint32_t bits = 0;
    int count = 0;
    // Appends the lowest `length` bits of a value, highest first; a length of 0 appends nothing,
    // as for a block with the same grey as the one before.
    const auto put = [&](std::uint32_t value, int length) {
        for (int bit = length - 1; bit >= 0; --bit) {
            bits = bits << 1 | (value >> bit & 1);
            if (++count == 8) {
                jpeg += static_cast<char>(bits);
                // A coded 0xff is followed by 0, so that it is not taken for a marker.
                if (bits == 0xff)
                    jpeg += '\0';
                bits = 0;
                count = 0;
            }
        }
    };
    // Each restart begins on a byte of its own, the last one filled with ones.
    const auto fill = [&] { put(0xff, (8 - count) % 8); };
    int previous = 0;
    for (std::size_t block = 0; block < greys.size(); ++block) {
        if (restartInterval > 0 && block > 0 && block % static_cast<std::size_t>(restartInterval) == 0) {
            // The marker must start on a whole byte. If no bits are waiting, this adds none.
            fill();
            // Added directly rather than through `put`, which would follow the 0xff with a 0. The
            // markers count from 0xd0 to 0xd7 and start again: with an interval of 2, blocks 2 and
            // 18 both get 0xd0.
            jpeg += bytesOf({0xff, 0xd0 + static_cast<int>((block / restartInterval - 1) % 8)});
            // A decoder also forgets the last DC at a restart, so the next difference is taken
            // from 0.
            previous = 0;
        }
        // Greys of 130 and then 128 give DCs of 16 and 0. The first difference, 16, has size 5 and
        // is sent as 0101 10000; the second, -16, has size 5 too, and its bits are the lowest five
        // of -17, 01111.
        const int dc = 8 * (greys[block] - 128);
        const int difference = dc - previous;
        previous = dc;
        // Greys from 0 to 255 differ by at most 2040 in DC, which takes 11 bits, so the sizes stay
        // within the table's 0 to 11.
        int size = 0;
        while ((std::abs(difference) >> size) != 0)
            ++size;
        put(static_cast<std::uint32_t>(size), 4);
        // A negative difference is sent as itself less one, in its lowest bits.
        put(static_cast<std::uint32_t>(difference < 0 ? difference - 1 : difference) & ((1U << size) - 1),
            size);
        put(0, 1);
    }
    fill();
    return jpeg + bytesOf({0xff, 0xd9});
}

namespace {

/// A JPEG's segments from after its start to before its scan, each from its marker, and then the rest.
std::vector<std::string> segmentsOf(const std::string& jpeg) {
    std::vector<std::string> segments;
    std::size_t at = 2;
    // Stops at the scan's marker, since the coded data after it has no length to step over.
    while (at + 4 <= jpeg.size() && static_cast<unsigned char>(jpeg[at + 1]) != 0xda) {
        const std::size_t length =
            static_cast<unsigned char>(jpeg[at + 2]) << 8 | static_cast<unsigned char>(jpeg[at + 3]);
        // A segment's length counts its own two bytes but not the marker's: a length of 67 takes
        // 69 bytes.
        segments.push_back(jpeg.substr(at, 2 + length));
        at += 2 + length;
    }
    segments.push_back(jpeg.substr(at));
    return segments;
}

} // namespace

std::string withHuffmanTablesFirst(const std::string& jpeg) {
    std::vector<std::string> segments = segmentsOf(jpeg);
    // The last piece, from the scan on, is left out so that it stays at the end. The order within
    // the tables and within the rest is kept.
    std::stable_partition(segments.begin(), std::prev(segments.end()),
                          [](const std::string& segment) { return segment[1] == '\xc4'; });
    std::string moved = jpeg.substr(0, 2);
    for (const std::string& segment : segments)
        moved += segment;
    return moved;
}

std::string withAppData(const std::string& jpeg, std::size_t bytes) {
    std::string data;
    for (std::size_t left = bytes; left > 0;) {
        // The length field holds at most 65535 and counts its own two bytes, leaving 65533 for
        // data: 70000 bytes make segments of 65533 and 4467.
        const std::size_t length = std::min<std::size_t>(left, 0xffff - 2);
        std::string segment = "Exif" + std::string(2, '\0');
        while (segment.size() < length)
            segment += bytesOf({0xff, 0xc0, 0, 17, 8, 0, 1, 0, 1, 3});
        // The filler goes in ten bytes at a time and may overshoot, so it is cut to size; a
        // segment shorter than six bytes loses part of "Exif" as well.
        segment.resize(length);
        data +=
            bytesOf({0xff, 0xe1, static_cast<int>(length + 2) >> 8, static_cast<int>(length + 2)}) + segment;
        left -= length;
    }
    return jpeg.substr(0, 2) + data + jpeg.substr(2);
}

std::string convertedTo(const std::string& picture, const std::string& kind) {
    const SdlHandle<SDL_Surface> pixels(
        IMG_Load_RW(SDL_RWFromConstMem(picture.data(), static_cast<int>(picture.size())), 1));
    if (!pixels) {
        ADD_FAILURE() << SDL_GetError();
        return {};
    }
    // Four bytes a pixel, with 4096 more for headers, since SDL writes into this fixed memory and
    // cannot make it grow.
    std::vector<char> buffer(static_cast<std::size_t>(pixels->w) * pixels->h * 4 + 4096);
    SDL_RWops* const out = SDL_RWFromMem(buffer.data(), static_cast<int>(buffer.size()));
    const int failed =
        kind == "jpg" ? IMG_SaveJPG_RW(pixels.get(), out, 0, 90) : SDL_SaveBMP_RW(pixels.get(), out, 0);
    EXPECT_EQ(failed, 0) << SDL_GetError();
    // The savers were told not to close `out`, so its position can still tell how many bytes were
    // written.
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
    // A run is stored as its length less one, hence 61 for 62. In all, 1 + 14 * 62 + 31 makes 900
    // pixels, or 30 x 30.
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
