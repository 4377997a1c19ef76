#include "platform/host/Memory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <malloc.h>

namespace flockbash {
namespace {

constexpr std::size_t mebibyte = 1 << 20;

std::size_t mappedBytes() { return mallinfo2().hblkhd; }

/// A block of that size, written to as a decoder would, and so not left out by the compiler.
void* filledBlock(std::size_t size) {
    auto* block = static_cast<volatile unsigned char*>(std::malloc(size));
    for (std::size_t byte = 0; byte < size; byte += 4096)
        block[byte] = 1;
    return const_cast<unsigned char*>(block);
}

TEST(TheAllocator, GivesBackPicturesFreedAfterALargerOne) {
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "the sanitizer has an allocator of its own";
#endif
    returnLargeBlocksWhenFreed();
    // Freeing a large picture is what lifts glibc's own threshold above the ones that follow it.
    std::free(filledBlock(32 * mebibyte));
    for (const std::size_t size : {mebibyte, 3 * mebibyte, 16 * mebibyte}) {
        SCOPED_TRACE(size);
        const std::size_t before = mappedBytes();
        void* picture = filledBlock(size);
        EXPECT_GE(mappedBytes() - before, size);
        std::free(picture);
        EXPECT_EQ(mappedBytes(), before);
    }
}

} // namespace
} // namespace flockbash
