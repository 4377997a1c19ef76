#pragma once

#include <sys/types.h>

#include <string>
#include <utility>
#include <vector>

// The test program's own open, read, write, fsync, close, rename and renameat2 stand in for the C
// library's, as a disk that fails or a slow one would, and pass every call on to the system unless told
// otherwise; so do its opendir and fdopendir, which can be watched, and getpwuid_r.

namespace flockbash::faults {

/// Rename stands for renameat2 too; Account for getpwuid_r, whose name is empty.
enum class Call { Open, Read, Write, Fsync, Close, Rename, Account };

/// Calls on files whose path holds `name` (the path opened, the one a descriptor names, or either name of
/// a rename) fail with `error`, `times` times or, with -1, until cleared. A failed close closes all
/// the same, as the system's does; a failed write writes nothing; a failed getpwuid_r gives the error.
struct Fault {
    Call call;
    int error;
    std::string name;
    int times = -1;
    /// Only where `name` is the whole path, such as a folder's and not those of the files in it.
    bool isWholeName = false;
};

void inject(const Fault& fault);
/// Every write and fsync of this process waits that many microseconds first, and a write takes at most
/// `chunk` bytes of what it is given.
void slowDown(unsigned microseconds, std::size_t chunk);
/// Ends every fault and every slowing down.
void clear();

/// While `into` is set, every fsync adds the synced file's device and inode to it, in order.
void watchSyncs(std::vector<std::pair<dev_t, ino_t>>* into);
/// While `into` is set, every folder opened to be listed adds its path to it, in order.
void watchFolderReads(std::vector<std::string>* into);

} // namespace flockbash::faults
