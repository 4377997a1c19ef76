/*
 * Replaces several C library calls for the whole test program, so that tests can make them fail,
 * slow them down or record them. A test sets the shared state through `inject`, `slowDown` or one
 * of the watch functions; each replaced call consults the part that concerns it and then goes on
 * to the kernel, or to the library's own function. Faults are matched by kind of call and by file
 * name, which for a descriptor is looked up first.
 */
#include "platform/SystemFaults.h"

#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <optional>

namespace flockbash::faults {
namespace {

// Set by a test before the calls it watches, and read by every thread of the program.
std::optional<Fault> injected;
// Atomic, as calls on several threads may count down, or read the delay and the chunk, at once.
std::atomic<int> timesLeft = 0;
std::atomic<unsigned> delay = 0;
std::atomic<std::size_t> largestWrite = 0;
// Not owned: the vector has to outlive the watch, which ends when null is set. `clear` leaves both
// watches as they are.
std::vector<std::pair<dev_t, ino_t>>* syncs = nullptr;
std::vector<std::string>* folderReads = nullptr;

// Asks the kernel for the path behind a descriptor; empty if that fails. `readlink` adds no
// terminator, so the length it returns is what bounds the string.
std::string nameOf(int descriptor) {
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", descriptor);
    char name[4096];
    const ssize_t length = readlink(link, name, sizeof name);
    return length > 0 ? std::string(name, static_cast<std::size_t>(length)) : std::string();
}

/// Whether this call fails, and then with errno set.
bool fails(Call call, const std::string& name) {
    if (!injected || injected->call != call ||
        (injected->isWholeName ? name != injected->name : name.find(injected->name) == std::string::npos))
        return false;
    // With `times` 2, the counter reads 2, then 1, and both calls fail; the third reads 0 and goes
    // through. Counting down in one atomic step keeps threads from sharing a turn. A negative
    // `times` never gets here.
    if (injected->times >= 0 && timesLeft.fetch_sub(1) <= 0)
        return false;
    errno = injected->error;
    return true;
}

// Compares the kind of call first, so that the name is looked up just for calls that could fail.
bool failsOn(Call call, int descriptor) {
    return injected && injected->call == call && fails(call, nameOf(descriptor));
}

void wait() {
    if (const unsigned microseconds = delay)
        usleep(microseconds);
}

} // namespace

void inject(const Fault& fault) {
    // There is one fault at a time: a new one replaces the last and starts its own count.
    injected = fault;
    timesLeft = fault.times;
}

void slowDown(unsigned microseconds, std::size_t chunk) {
    delay = microseconds;
    largestWrite = chunk;
}

void clear() {
    injected.reset();
    slowDown(0, 0);
}

void watchSyncs(std::vector<std::pair<dev_t, ino_t>>* into) { syncs = into; }

void watchFolderReads(std::vector<std::string>* into) { folderReads = into; }

/// The C library's own, for the calls that no system call stands for.
template <typename Function>
Function* next(const char* name) {
    // RTLD_NEXT skips the definition in this program, which would otherwise call itself without
    // end.
    return reinterpret_cast<Function*>(dlsym(RTLD_NEXT, name));
}

} // namespace flockbash::faults

using namespace flockbash::faults;

extern "C" int open(const char* path, int flags, ...) {
    mode_t mode = 0;
    // Callers pass a mode only with these flags, and reading an argument that was not passed is
    // undefined. O_TMPFILE shares a bit with O_DIRECTORY, so all its bits are compared.
    if ((flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE) {
        va_list arguments;
        va_start(arguments, flags);
        mode = va_arg(arguments, mode_t);
        va_end(arguments);
    }
    if (fails(Call::Open, path))
        return -1;
    return static_cast<int>(syscall(SYS_openat, AT_FDCWD, path, flags, mode));
}

extern "C" ssize_t read(int descriptor, void* bytes, size_t size) {
    if (failsOn(Call::Read, descriptor))
        return -1;
    return syscall(SYS_read, descriptor, bytes, size);
}

extern "C" ssize_t write(int descriptor, const void* bytes, size_t size) {
    if (failsOn(Call::Write, descriptor))
        return -1;
    wait();
    // Read once, so that the test and the size agree even if another thread changes it. Zero means
    // no limit; a chunk of 4096 turns a write of 10000 bytes into a short one of 4096.
    const std::size_t chunk = largestWrite;
    return syscall(SYS_write, descriptor, bytes, chunk && chunk < size ? chunk : size);
}

extern "C" int fsync(int descriptor) {
    struct stat status {};
    // Recorded by device and inode, which a later rename does not change, and before the fault is
    // considered, so a failing fsync is listed too.
    if (syncs && fstat(descriptor, &status) == 0)
        syncs->emplace_back(status.st_dev, status.st_ino);
    if (failsOn(Call::Fsync, descriptor))
        return -1;
    wait();
    return static_cast<int>(syscall(SYS_fsync, descriptor));
}

extern "C" int close(int descriptor) {
    // Decided before the descriptor is closed, since its name cannot be looked up afterwards. The
    // error is kept aside because the real close may overwrite errno.
    const bool isFailing = failsOn(Call::Close, descriptor);
    const int error = errno;
    const int result = static_cast<int>(syscall(SYS_close, descriptor));
    if (!isFailing)
        return result;
    errno = error;
    return -1;
}

extern "C" int rename(const char* from, const char* to) {
    // Joining both names lets one search match either; the line break keeps a match from running
    // from one into the other.
    if (fails(Call::Rename, std::string(from) + '\n' + to))
        return -1;
    return static_cast<int>(syscall(SYS_renameat, AT_FDCWD, from, AT_FDCWD, to));
}

extern "C" int renameat2(int fromFolder, const char* from, int toFolder, const char* to, unsigned flags) {
    if (fails(Call::Rename, std::string(from) + '\n' + to))
        return -1;
    return static_cast<int>(syscall(SYS_renameat2, fromFolder, from, toFolder, to, flags));
}

extern "C" DIR* opendir(const char* path) {
    if (folderReads)
        folderReads->emplace_back(path);
    return next<DIR*(const char*)>("opendir")(path);
}

extern "C" DIR* fdopendir(int descriptor) {
    if (folderReads)
        folderReads->push_back(nameOf(descriptor));
    return next<DIR*(int)>("fdopendir")(descriptor);
}

extern "C" int getpwuid_r(uid_t user, passwd* entry, char* buffer, size_t size, passwd** found) {
    if (fails(Call::Account, "")) {
        *found = nullptr;
        // This function returns its error rather than leaving it in errno, where `fails` has just
        // put it.
        return errno;
    }
    return next<int(uid_t, passwd*, char*, size_t, passwd**)>("getpwuid_r")(user, entry, buffer, size, found);
}
