#include "platform/render/PictureFile.h"
#include "platform/storage/Assets.h"
#include "support/PictureKinds.h"
#include "support/TempFolder.h"

#include <SDL.h>
#include <gmock/gmock.h>

#include <fstream>

namespace flockbash {
namespace {

using testing::StartsWith;

/// A picture's pixels as RGBA32, row by row, each row as long as the picture is wide.
std::string pixelsOf(const SDL_Surface& picture) {
    std::string pixels;
    for (int y = 0; y < picture.h; ++y)
        pixels.append(static_cast<const char*>(picture.pixels) +
                          static_cast<std::ptrdiff_t>(y) * picture.pitch,
                      static_cast<std::size_t>(picture.w) * 4);
    return pixels;
}

/// What the game makes of a picture file put in the folder, from its header to its pixels.
struct Read {
    PictureHeader header;
    std::string pixels;
    std::string failure;
};

Read readAndDecode(const TempFolder& folder, const std::string& file, const std::string& contents) {
    folder.write(file, contents);
    PictureFile picture = readPictureFile(folder / file, file);
    Read read{picture.header, {}, {}};
    const DecodedPicture decoded = decodePicture(picture);
    if (decoded.pixels)
        read.pixels = pixelsOf(*decoded.pixels);
    read.failure = decoded.failure;
    return read;
}

/// Flat grey blocks, opaque, as RGBA32.
std::string greyPixels(const std::vector<int>& greys, int columns) {
    std::string pixels;
    for (std::size_t row = 0; row < greys.size() / columns; ++row) {
        for (int y = 0; y < 8; ++y) {
            for (int column = 0; column < columns; ++column) {
                const char grey = static_cast<char>(greys[row * columns + column]);
                for (int x = 0; x < 8; ++x)
                    pixels += std::string{grey, grey, grey, '\xff'};
            }
        }
    }
    return pixels;
}

// JPEGs as encoders make them, each read and decoded whole: restarts in the scan are not its end, a frame
// header may come long after the first bytes the frame thread reads, and tables before it are not it.
TEST(JpegKinds, ThatEncodersMakeAreReadAndDecodedWhole) {
    const TempFolder folder;
    std::ifstream file(assetsBesideProgram() / "back_op.jpg", std::ios::binary);
    const std::string built{std::istreambuf_iterator<char>(file), {}};
    ASSERT_FALSE(built.empty());
    const Read whole = readAndDecode(folder, "built.jpg", built);
    ASSERT_FALSE(whole.pixels.empty()) << whole.failure;

    // Every size of difference from one block to the next, and 0xff bytes among the coded ones.
    const std::vector<int> greys{0, 255, 128, 127, 1, 254, 64, 192, 200, 10, 128, 128, 3, 99, 250, 17};
    const struct {
        const char* what;
        std::string contents;
        PixelSize size;
        std::string pixels;
    } cases[] = {
        {"restart markers after every block, RST0 to RST7 and round again",
         greyBlocksJpeg(greys, 4, 1),
         {32, 32},
         greyPixels(greys, 4)},
        {"restart markers after every third block",
         greyBlocksJpeg(greys, 4, 3),
         {32, 32},
         greyPixels(greys, 4)},
        {"no restart markers", greyBlocksJpeg(greys, 4), {32, 32}, greyPixels(greys, 4)},
        {"its frame header after 128 KiB of APP1 data", withAppData(built, 128 << 10), *whole.header.size,
         whole.pixels},
        {"its Huffman tables before its frame header", withHuffmanTablesFirst(built), *whole.header.size,
         whole.pixels},
        {"both",
         withAppData(withHuffmanTablesFirst(greyBlocksJpeg(greys, 4, 2)), 200 << 10),
         {32, 32},
         greyPixels(greys, 4)},
    };
    for (const auto& [what, contents, size, pixels] : cases) {
        SCOPED_TRACE(what);
        const Read read = readAndDecode(folder, "picture.jpg", contents);
        EXPECT_EQ(read.header.failure.value_or(""), "");
        EXPECT_EQ(read.header.size.value_or(PixelSize{}), size);
        EXPECT_EQ(read.failure, "");
        EXPECT_TRUE(read.pixels == pixels) << "the pixels differ";
    }
}

/// The bytes that this thread has read so far, from files, pipes and the like.
std::uint64_t bytesReadHere() {
    std::ifstream io("/proc/thread-self/io");
    std::string key;
    std::uint64_t count = 0;
    while (io >> key >> count) {
        if (key == "rchar:")
            return count;
    }
    ADD_FAILURE() << "this system does not count what a thread reads";
    return 0;
}

// The frame thread reads the first 64 KiB of a picture, and reads on only for a JPEG whose frame header
// is still to come: a file of 16 MiB is refused from its header, and nobody reads the rest.
TEST(PictureFiles, AreReadOnTheFrameThreadNoFurtherThanTheirHeader) {
    const TempFolder folder;
    const auto largest = [](std::string start) {
        start.resize(largestPictureBytes, '\xff');
        return start;
    };
    const struct {
        const char* what;
        std::string contents;
        const char* failure;
    } cases[] = {
        {"a GIF", largest(gif()), "it is not a picture: it is neither a PNG nor a JPEG"},
        {"a PNG of a damaged header", largest(pngClaiming(30, 30).replace(12, 4, "IDAT")),
         "it is not a picture: its header is damaged"},
        {"a JPEG damaged before its frame header",
         largest(std::string("\xff\xd8\xff\xe0\x00\x04\x00\x00!", 9)),
         "it is not a picture: its header is damaged"},
        {"a JPEG of four colour components", largest(cmykJpeg()), "it is a JPEG of 4 colour components"},
        {"a PNG too large", largest(pngClaiming(60000, 60000)), "it is too large: 60000 x 60000 pixels"},
    };
    for (const auto& [what, contents, failure] : cases) {
        SCOPED_TRACE(what);
        folder.write("guard.png", contents);
        const std::uint64_t before = bytesReadHere();
        const PictureFile picture = readPictureFile(folder / "guard.png", "guard.png");
        // Its header's 64 KiB, and the few bytes of the count itself.
        EXPECT_LT(bytesReadHere() - before, (64 << 10) + 1024);
        EXPECT_THAT(picture.header.failure.value_or(""), StartsWith(failure));
        EXPECT_FALSE(picture.file.rest);
    }
}

} // namespace
} // namespace flockbash
