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
#include <mutex>
#include <vector>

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

/// Drafts are named `STEM.XXXXXXXX.new`, beside the file, eight hexadecimal digits apart. The stem is the
/// file's own name where the draft's fits within the folder's limit; of a longer name it is the start and
/// a digest of the whole, so that the drafts of two long names that start alike stay apart.
constexpr std::size_t draftMarkLength = 8;
constexpr std::string_view draftEnd = ".new";
constexpr std::size_t draftAdded = 1 + draftMarkLength + draftEnd.size();
/// Linux's own, where the file system tells none.
constexpr std::size_t usualNameLimit = 255;

/// FNV-1a: the same for a name in every run, so that a later run knows an earlier one's drafts.
std::uint32_t digest(std::string_view name) {
    std::uint32_t hash = 2166136261u;
    for (const char byte : name)
        hash = (hash ^ static_cast<unsigned char>(byte)) * 16777619u;
    return hash;
}

std::string draftStem(const std::string& name, std::size_t nameLimit) {
    if (name.size() + draftAdded <= nameLimit)
        return name;
    // A tilde and eight hexadecimal digits.
    constexpr std::size_t digestLength = 9;
    std::size_t kept = nameLimit > draftAdded + digestLength ? nameLimit - draftAdded - digestLength : 0;
    // Not inside a character of UTF-8, whose later bytes are 10xxxxxx.
    while (kept > 0 && (static_cast<unsigned char>(name[kept]) & 0xC0) == 0x80)
        --kept;
    char mark[digestLength + 1];
    std::snprintf(mark, sizeof mark, "~%08x", static_cast<unsigned>(digest(name)));
    return name.substr(0, kept) + mark;
}

bool isMark(std::string_view mark) {
    return mark.size() == draftMarkLength &&
           mark.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

/// Whether a name is a draft of some file.
bool looksLikeDraft(std::string_view candidate) {
    return candidate.size() > draftAdded && candidate.ends_with(draftEnd) &&
           candidate[candidate.size() - draftAdded] == '.' &&
           isMark(candidate.substr(candidate.size() - draftAdded + 1, draftMarkLength));
}

bool isDraftOf(const std::string& candidate, const std::string& stem) {
    return candidate.size() == stem.size() + draftAdded && candidate.starts_with(stem) &&
           looksLikeDraft(candidate);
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
void removeIfLeft(const fs::path& draft) {
    const int descriptor = open(draft.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY);
    if (descriptor < 0)
        return;
    struct stat opened {};
    struct stat named {};
    // Still the file that was locked, and not one that took its name since it was opened.
    if (fstat(descriptor, &opened) == 0 && S_ISREG(opened.st_mode) &&
        flock(descriptor, LOCK_EX | LOCK_NB) == 0 && lstat(draft.c_str(), &named) == 0 &&
        named.st_dev == opened.st_dev && named.st_ino == opened.st_ino)
        unlink(draft.c_str());
    close(descriptor);
}

/// What the first write into a folder in this run found there.
struct Folder {
    std::string path;
    dev_t device = 0;
    ino_t inode = 0;
    std::size_t nameLimit = usualNameLimit;
    /// The names that looked like drafts, less those cleaned up since.
    std::vector<std::string> drafts;
};

Folder readFolder(const fs::path& folder, std::string path, const struct stat& named) {
    Folder read{.path = std::move(path), .device = named.st_dev, .inode = named.st_ino};
    const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return read;
    if (const long limit = fpathconf(descriptor, _PC_NAME_MAX); limit > 0)
        read.nameLimit = static_cast<std::size_t>(limit);
    DIR* const entries = fdopendir(descriptor);
    if (entries == nullptr) {
        close(descriptor);
        return read;
    }
    while (const dirent* entry = readdir(entries)) {
        if (looksLikeDraft(entry->d_name))
            read.drafts.emplace_back(entry->d_name);
    }
    closedir(entries);
    return read;
}

/// Cleans up the drafts of `target` that ended writes left, having read its folder at the first write
/// into it in this run, so that no later write costs more for a folder of many files. Gives the longest
/// name that the folder takes.
std::size_t cleanUpBeside(const fs::path& target) {
    const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    struct stat named {};
    // Where there is no folder, the draft's open says why.
    if (stat(folder.c_str(), &named) != 0)
        return usualNameLimit;
    std::error_code error;
    std::string path = fs::absolute(folder, error).lexically_normal().string();
    static std::mutex lock;
    static std::vector<Folder> folders;
    const std::scoped_lock held(lock);
    // By its path and what it is, so that neither a folder made anew in the same place nor another that
    // got its inode passes for one read before.
    auto known = std::ranges::find_if(folders, [&](const Folder& known) {
        return known.path == path && known.device == named.st_dev && known.inode == named.st_ino;
    });
    if (known == folders.end())
        known = folders.insert(folders.end(), readFolder(folder, std::move(path), named));
    const std::string stem = draftStem(target.filename().string(), known->nameLimit);
    std::erase_if(known->drafts, [&](const std::string& name) {
        if (!isDraftOf(name, stem))
            return false;
        removeIfLeft(folder / name);
        return true;
    });
    return known->nameLimit;
}

/// A new file of this write's own beside `target`, locked, or why there is none.
struct Draft {
    fs::path path;
    int descriptor = -1;
    std::string failure;
    int error = 0;
};

Draft makeDraft(const fs::path& target, mode_t mode, std::size_t nameLimit) {
    const std::string stem = draftStem(target.filename().string(), nameLimit);
    for (int attempt = 0; attempt < 100; ++attempt) {
        Draft draft{.path = target.parent_path() / (stem + "." + draftMark() + std::string(draftEnd))};
        draft.descriptor = open(draft.path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, mode);
        if (draft.descriptor < 0 && errno == EEXIST)
            continue;
        if (draft.descriptor < 0) {
            const int error = errno;
            return {.failure = describeError(error), .error = error};
        }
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

/// Syncs a folder, so that a new name in it outlasts a power cut. Gives why not, or nothing.
std::string syncFolder(const fs::path& folder) {
    const int descriptor = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return "cannot sync its folder: " + describeError(errno);
    // Some file systems cannot sync a folder, and need not.
    const bool isSynced = fsync(descriptor) == 0 || errno == EINVAL;
    const int error = errno;
    close(descriptor);
    return isSynced ? std::string() : "cannot sync its folder: " + describeError(error);
}

Written failed(int error) { return {.failure = describeError(error), .error = error}; }

/// Gives the draft the file's name: in place of the old file, or only where no file has taken the name.
Written putInPlace(const fs::path& draft, const fs::path& target, Existing existing) {
    if (existing == Existing::Replace)
        return std::rename(draft.c_str(), target.c_str()) == 0 ? Written{} : failed(errno);
    if (renameat2(AT_FDCWD, draft.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0)
        return {};
    // A file system that cannot rename so, such as one on the network, can link: a new name that is
    // taken already fails all the same.
    if (errno != EINVAL && errno != ENOSYS)
        return failed(errno);
    if (link(draft.c_str(), target.c_str()) != 0)
        return failed(errno);
    unlink(draft.c_str());
    return {};
}

} // namespace

Written writeWholeFile(const fs::path& file, std::string_view bytes, Existing existing) {
    const fs::path target = followLinks(file);
    // The new file is as private, or as shared, as the one it replaces, and belongs to the same user.
    struct stat replaced {};
    const bool isReplacing = lstat(target.c_str(), &replaced) == 0;
    if (!isReplacing && errno != ENOENT)
        return failed(errno);
    if (isReplacing && existing == Existing::Keep)
        return failed(EEXIST);
    // A pipe or a device in the file's place would take the bytes, or hold the writer, and never be a file.
    if (isReplacing && !S_ISREG(replaced.st_mode))
        return {.failure = notAFile(replaced.st_mode)};
    const mode_t mode = isReplacing ? replaced.st_mode & 0777 : 0644;

    Draft draft = makeDraft(target, mode, cleanUpBeside(target));
    if (draft.descriptor < 0)
        return {.failure = draft.failure, .error = draft.error};
    if (isReplacing)
        giveAway(draft.descriptor, replaced);
    // Exactly the mode asked for, whatever the process's mask takes away. A file system without modes
    // refuses, and the file is written all the same.
    fchmod(draft.descriptor, mode);
    Written written;
    if (const std::optional<std::string> problem = writeAndSync(draft.descriptor, bytes))
        written.failure = *problem;
    // The lock lasts until the rename is done, through a second descriptor; the first one's close is the
    // last word of a disk that reports a failed write only there.
    const int keeper = dup(draft.descriptor);
    if (close(draft.descriptor) != 0 && written.isMade())
        written = failed(errno);
    if (written.isMade())
        written = putInPlace(draft.path, target, existing);
    if (!written.isMade())
        unlink(draft.path.c_str());
    if (keeper >= 0)
        close(keeper);
    // The file holds the bytes by now, whatever the folder's sync says.
    if (written.isMade())
        written.unsynced = syncFolder(target.parent_path());
    return written;
}

std::optional<std::string> writeWholeFile(const fs::path& file, std::string_view bytes) {
    Written written = writeWholeFile(file, bytes, Existing::Replace);
    return written.isMade() ? std::nullopt : std::optional(std::move(written.failure));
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
/// is made for as many of its bytes as are to be read now, `reading` at most, and no more: a large file
/// whose start tells that it is no use costs only its start.
Descriptor openChecked(const std::filesystem::path& file, std::uintmax_t largest, FileBytes& read,
                       std::uintmax_t reading) {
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
    else if (!S_ISREG(status.st_mode)) {
        read.failure = notAFile(status.st_mode);
        read.isNotAFile = true;
    } else if (static_cast<std::uintmax_t>(status.st_size) > largest)
        read.failure = tooLarge(static_cast<std::uintmax_t>(status.st_size), largest);
    else
        read.bytes.reserve(
            static_cast<std::size_t>(std::min(static_cast<std::uintmax_t>(status.st_size), reading)));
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
    const Descriptor descriptor = openChecked(file, largest, read, largest);
    if (descriptor)
        readOn(descriptor, largest, largest + 1, read);
    if (!read.isWhole())
        read.bytes.clear();
    return read;
}

FileBytes checkFile(const std::filesystem::path& file) {
    FileBytes checked;
    openChecked(file, std::numeric_limits<std::uintmax_t>::max(), checked, 0);
    return checked;
}

FileStart readFileStart(const std::filesystem::path& file, std::uintmax_t largest, std::size_t count) {
    FileStart opened{.largest = largest};
    Descriptor descriptor = openChecked(file, largest, opened.start, count);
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
