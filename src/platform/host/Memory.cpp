#include "platform/host/Memory.h"

#include <malloc.h>

namespace flockbash {

void returnLargeBlocksWhenFreed() {
    // Left to itself, glibc raises its threshold past every large block freed, and keeps the pictures of
    // each screen left behind in its heap.
    constexpr int largeBlock = 1 << 20;
    mallopt(M_MMAP_THRESHOLD, largeBlock);
}

} // namespace flockbash
