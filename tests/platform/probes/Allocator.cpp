// Whether large blocks go back to the system once freed, in a program that starts as every program of
// ours does. It runs as a program of its own, since in a process that has done anything else the heap may
// already have room for the blocks, and keep them for that reason alone. With --without it skips that
// start and leaves the allocator as glibc sets it, and must fail.

#include "platform/host/Process.h"

#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace {

constexpr std::size_t mebibyte = 1 << 20;

/// What the heap holds, taken from the system and not given back, whether in use or free.
std::size_t heapBytes() { return mallinfo2().arena; }

/// A block of that size, written to as a decoder would, and so not left out by the compiler.
void* filledBlock(std::size_t size) {
    auto* block = static_cast<volatile unsigned char*>(std::malloc(size));
    for (std::size_t byte = 0; byte < size; byte += 4096)
        block[byte] = 1;
    return const_cast<unsigned char*>(block);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2 || std::strcmp(argv[1], "--without") != 0)
        flockbash::prepareProcess(flockbash::QuitSignals::EndProgram);
    // Freeing a large picture, such as a sheet at 2x, lifts glibc's own threshold above the ones that follow.
    std::free(filledBlock(24 * mebibyte));
    for (const std::size_t size : {mebibyte, 3 * mebibyte, 16 * mebibyte}) {
        const std::size_t before = heapBytes();
        std::free(filledBlock(size));
        if (heapBytes() >= before + size) {
            std::printf("a freed block of %zu bytes stayed in the heap\n", size);
            return EXIT_FAILURE;
        }
    }
    return EXIT_SUCCESS;
}
