#pragma once

#include <optional>

namespace flockbash {

/// How often this thread has called operator new. None under AddressSanitizer, which has its own.
std::optional<long> allocationCount();

} // namespace flockbash
