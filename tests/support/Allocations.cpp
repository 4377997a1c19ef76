/*
 * Replaces the global operator new and delete with malloc and free, counting calls per thread;
 * array new is counted too, since its default form calls this one.
 */
#include "support/Allocations.h"

#include <cstdlib>
#include <new>

#ifdef __SANITIZE_ADDRESS__

std::optional<long> flockbash::allocationCount() { return std::nullopt; }

#else

namespace {

thread_local long allocations = 0;

} // namespace

std::optional<long> flockbash::allocationCount() { return allocations; }

void* operator new(std::size_t size) {
    ++allocations;
    if (void* memory = std::malloc(size))
        return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t /*size*/) noexcept { std::free(memory); }

#endif
