#pragma once

#include <sys/types.h>

#include <string>
#include <utility>
#include <vector>

// The test program's own open, read, write, fsync, close and rename stand in for the C library's, as a
// disk that fails or a slow one would, and pass every call on to the system unless told otherwise.

namespace flockbash::faults {

enum class Call { Open, Read, Write, Fsync, Close, Rename };

/// Calls on files whose path holds `name` (the path opened, the one a descriptor names, or either name of
/// a rename) fail with `error`, `times` times or, with -1, until cleared. A failed close closes all
/// the same, as the system's does; a failed write writes nothing.
struct Fault {
    Call call;
    int error;
    std::string name;
    int times = -1;
};

void inject(const Fault& fault);
/// Every write and fsync of this process waits that many microseconds first, and a write takes at most
/// `chunk` bytes of what it is given.
void slowDown(unsigned microseconds, std::size_t chunk);
/// Ends every fault and every slowing down.
void clear();

/// While `into` is set, every fsync adds the synced file's device and inode to it, in order.
void watchSyncs(std::vector<std::pair<dev_t, ino_t>>* into);

} // namespace flockbash::faults
