#include "platform/storage/Files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <limits>

namespace flockbash {

namespace {

FileBytes systemError(int error) { return {.failure = std::strerror(error), .error = error}; }

std::string tooLarge(std::uintmax_t size, std::uintmax_t largest) {
    return "it holds " + std::to_string(size) + " bytes, more than the " + std::to_string(largest) +
           " it may";
}

namespace fs = std::filesystem;

std::string describeError(int error) { return std::strerror(error); }

/// The file that `file` leads to through its links, which a write replaces, so that a link stays one.
fs::path followLinks(fs::path file) {
    std::error_code error;
    // As many links as the system itself follows.
    for (int hop = 0; hop < 40 && fs::is_symlink(file, error); ++hop) {
        const fs::path next = fs::read_symlink(file, error);
        if (error)
            break;
        file = file.parent_path() / next;
    }
    return file;
}

/// Drafts are named `NAME.XXXXXXXX.new`, beside the file NAME, eight hexadecimal digits apart.
constexpr std::size_t draftMarkLength = 8;
constexpr std::string_view draftEnd = ".new";

bool isDraftOf(const std::string& candidate, const std::string& name) {
    if (candidate.size() != name.size() + 1 + draftMarkLength + draftEnd.size() ||
        !candidate.starts_with(name) || candidate[name.size()] != '.' || !candidate.ends_with(draftEnd))
        return false;
    const std::string_view mark = std::string_view(candidate).substr(name.size() + 1, draftMarkLength);
    return mark.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

/// A name for a draft that no other write is likely to have picked.
std::string draftMark() {
    static std::atomic<std::uint64_t> count = 0;
    std::uint64_t mixed =
        static_cast<std::uint64_t>(getpid()) * 0x9E3779B97F4A7C15u ^
        static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
        ++count * 0xBF58476D1CE4E5B9u;
    mixed ^= mixed >> 31;
    char mark[draftMarkLength + 1];
    std::snprintf(mark, sizeof mark, "%08x", static_cast<unsigned>(mixed));
    return mark;
}

/// A draft that nobody holds locked belongs to a write that ended before it could rename it: a write
/// holds its draft's lock from its first moment to after its rename.
void removeLeftDrafts(const fs::path& target) {
    const std::string name = target.filename().string();
    const fs::path folder = target.parent_path();
    std::error_code error;
    for (fs::directory_iterator entry(folder.empty() ? "." : folder, error), end; !error && entry != end;
         entry.increment(error)) {
        const fs::path draft = entry->path();
        if (!isDraftOf(draft.filename().string(), name))
            continue;
        const int descriptor = open(draft.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY);
        if (descriptor < 0)
            continue;
        struct stat opened {};
        struct stat named {};
        // Still the file that was locked, and not one that took its name since it was opened.
        if (fstat(descriptor, &opened) == 0 && S_ISREG(opened.st_mode) &&
            flock(descriptor, LOCK_EX | LOCK_NB) == 0 && lstat(draft.c_str(), &named) == 0 &&
            named.st_dev == opened.st_dev && named.st_ino == opened.st_ino)
            unlink(draft.c_str());
        close(descriptor);
    }
}

/// A new file of this write's own beside `target`, locked, or why there is none.
struct Draft {
    fs::path path;
    int descriptor = -1;
    std::string failure;
};

Draft makeDraft(const fs::path& target, mode_t mode) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        Draft draft{.path = fs::path(target) += "." + draftMark() + std::string(draftEnd)};
        draft.descriptor = open(draft.path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, mode);
        if (draft.descriptor < 0 && errno == EEXIST)
            continue;
        if (draft.descriptor < 0)
            return {.failure = describeError(errno)};
        // A file system without locks has none to take; its drafts are never cleaned up.
        const bool isLocked = flock(draft.descriptor, LOCK_EX | LOCK_NB) == 0;
        if (!isLocked && errno != EWOULDBLOCK)
            return draft;
        // Between its making and its locking, a cleaning up may have taken it for a left-over one.
        struct stat opened {};
        struct stat named {};
        if (isLocked && fstat(draft.descriptor, &opened) == 0 && lstat(draft.path.c_str(), &named) == 0 &&
            named.st_dev == opened.st_dev && named.st_ino == opened.st_ino)
            return draft;
        close(draft.descriptor);
    }
    return {.failure = "no name for a new file is free beside it"};
}

/// Gives a new file to the owner of the one it replaces, such as a player's file that root writes. Where
/// this process may not, it stays its own.
void giveAway(int descriptor, const struct stat& replaced) {
    if (fchown(descriptor, replaced.st_uid, replaced.st_gid) != 0)
        return;
}

/// Writes the whole of `bytes` and syncs them. Gives what went wrong, or nothing.
std::optional<std::string> writeAndSync(int descriptor, std::string_view bytes) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t count = write(descriptor, bytes.data() + written, bytes.size() - written);
        if (count > 0)
            written += static_cast<std::size_t>(count);
        else if (count == 0 || errno != EINTR)
            // A short write sets no error; the next one tells why, such as a full disk.
            return "only " + std::to_string(written) + " of " + std::to_string(bytes.size()) +
                   " bytes were written" + (count < 0 ? " (" + describeError(errno) + ")" : "");
    }
    if (fsync(descriptor) != 0)
        return describeError(errno);
    return std::nullopt;
}

/// Syncs a folder, so that a new name in it outlasts a power cut.
std::optional<std::string> syncFolder(const fs::path& folder) {
    const int descriptor = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return "cannot sync its folder: " + describeError(errno);
    // Some file systems cannot sync a folder, and need not.
    const bool isSynced = fsync(descriptor) == 0 || errno == EINVAL;
    const int error = errno;
    close(descriptor);
    return isSynced ? std::nullopt : std::optional("cannot sync its folder: " + describeError(error));
}

} // namespace

std::optional<std::string> writeWholeFile(const fs::path& file, std::string_view bytes) {
    const fs::path target = followLinks(file);
    // The new file is as private, or as shared, as the one it replaces, and belongs to the same user.
    struct stat replaced {};
    const bool isReplacing = lstat(target.c_str(), &replaced) == 0;
    if (!isReplacing && errno != ENOENT)
        return describeError(errno);
    // A pipe or a device in the file's place would take the bytes, or hold the writer, and never be a file.
    if (isReplacing && !S_ISREG(replaced.st_mode))
        return notAFile(replaced.st_mode);
    const mode_t mode = isReplacing ? replaced.st_mode & 0777 : 0644;

    removeLeftDrafts(target);
    Draft draft = makeDraft(target, mode);
    if (draft.descriptor < 0)
        return draft.failure;
    if (isReplacing)
        giveAway(draft.descriptor, replaced);
    // Exactly the mode asked for, whatever the process's mask takes away. A file system without modes
    // refuses, and the file is written all the same.
    fchmod(draft.descriptor, mode);
    std::optional<std::string> problem = writeAndSync(draft.descriptor, bytes);
    // The lock lasts until the rename is done, through a second descriptor; the first one's close is the
    // last word of a disk that reports a failed write only there.
    const int keeper = dup(draft.descriptor);
    if (close(draft.descriptor) != 0 && !problem)
        problem = describeError(errno);
    if (!problem && std::rename(draft.path.c_str(), target.c_str()) != 0)
        problem = describeError(errno);
    if (problem)
        unlink(draft.path.c_str());
    if (keeper >= 0)
        close(keeper);
    return problem ? problem : syncFolder(target.parent_path());
}

std::string notAFile(unsigned mode) {
    if (S_ISDIR(mode))
        return "it is a directory, not a file";
    if (S_ISFIFO(mode))
        return "it is a named pipe, not a file";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "it is a device, not a file";
    if (S_ISSOCK(mode))
        return "it is a socket, not a file";
    return "it is not a regular file";
}

namespace {

/// The file opened, without blocking, and checked on its descriptor: a regular file within the bound. Room
/// for its bytes is made where they are to be read.
Descriptor openChecked(const std::filesystem::path& file, std::uintmax_t largest, FileBytes& read,
                       bool isToBeRead = true) {
    int opened = -1;
    do
        opened = open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    while (opened < 0 && errno == EINTR);
    if (opened < 0) {
        read = systemError(errno);
        return {};
    }
    Descriptor descriptor(opened);
    struct stat status {};
    if (fstat(descriptor.get(), &status) != 0)
        read = systemError(errno);
    else if (!S_ISREG(status.st_mode))
        read.failure = notAFile(status.st_mode);
    else if (static_cast<std::uintmax_t>(status.st_size) > largest)
        read.failure = tooLarge(static_cast<std::uintmax_t>(status.st_size), largest);
    else if (isToBeRead)
        read.bytes.reserve(static_cast<std::size_t>(status.st_size));
    return descriptor;
}

/// Reads on until the end of the file or `until` bytes in all, whichever comes first. Whether it came to
/// the end.
bool readOn(const Descriptor& descriptor, std::uintmax_t largest, std::uintmax_t until, FileBytes& read) {
    // One byte past the bound tells a file that has grown.
    until = std::min(until, largest + 1);
    for (char buffer[1 << 16]; read.isWhole() && read.bytes.size() < until;) {
        const std::uintmax_t room = until - read.bytes.size();
        const ssize_t count = ::read(descriptor.get(), buffer, room < sizeof buffer ? room : sizeof buffer);
        if (count > 0)
            read.bytes.append(buffer, static_cast<std::size_t>(count));
        else if (count == 0)
            return true;
        else if (errno != EINTR)
            read = systemError(errno);
        if (read.isWhole() && read.bytes.size() > largest)
            read.failure = tooLarge(read.bytes.size(), largest);
    }
    return !read.isWhole();
}

} // namespace

Descriptor& Descriptor::operator=(Descriptor&& other) noexcept {
    if (this != &other) {
        reset();
        descriptor_ = std::exchange(other.descriptor_, -1);
    }
    return *this;
}

void Descriptor::reset() {
    if (descriptor_ >= 0)
        close(std::exchange(descriptor_, -1));
}

FileBytes readWholeFile(const std::filesystem::path& file, std::uintmax_t largest) {
    FileBytes read;
    const Descriptor descriptor = openChecked(file, largest, read);
    if (descriptor)
        readOn(descriptor, largest, largest + 1, read);
    if (!read.isWhole())
        read.bytes.clear();
    return read;
}

FileBytes checkFile(const std::filesystem::path& file) {
    FileBytes checked;
    openChecked(file, std::numeric_limits<std::uintmax_t>::max(), checked, false);
    return checked;
}

FileStart readFileStart(const std::filesystem::path& file, std::uintmax_t largest, std::size_t count) {
    FileStart opened{.largest = largest};
    Descriptor descriptor = openChecked(file, largest, opened.start);
    if (descriptor && !readOn(descriptor, largest, count, opened.start))
        opened.rest = std::move(descriptor);
    if (!opened.start.isWhole())
        opened.start.bytes.clear();
    return opened;
}

FileBytes readRest(FileStart& file) {
    FileBytes read = std::exchange(file.start, {});
    if (file.rest && read.isWhole())
        readOn(file.rest, file.largest, file.largest + 1, read);
    file.rest.reset();
    if (!read.isWhole())
        read.bytes.clear();
    return read;
}

} // namespace flockbash
