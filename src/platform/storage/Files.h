#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

// Every file the game reads is opened once, without blocking, and checked on the descriptor it got:
// a path looked at first and opened after can have become a pipe, a device or a larger file between.

namespace flockbash {

/// The whole of a file, or why not.
struct FileBytes {
    std::string bytes;
    /// Empty when `bytes` is the whole file.
    std::string failure;
    /// The system's error where it was one (ENOENT, EACCES, EIO, ...), or 0 when the file was opened and
    /// is simply not one to read: not a regular file, or larger than the bound.
    int error = 0;
    /// Whether what was opened is something other than a regular file, such as a device or a folder.
    bool isNotAFile = false;

    bool isWhole() const { return failure.empty(); }
};

/// Reads a regular file of at most `largest` bytes, opened once with O_NONBLOCK and checked by fstat,
/// so that a pipe in its place never holds the game. A read interrupted by a signal goes on; a file that
/// grows past the bound while it is read fails all the same, having read no more than the bound.
FileBytes readWholeFile(const std::filesystem::path& file, std::uintmax_t largest);
/// The same file opened and checked, of any size, and closed unread: whole, with no bytes, where it is a
/// regular file that can be read.
FileBytes checkFile(const std::filesystem::path& file);

/// What a write does with a file that is already in its place.
enum class Existing {
    /// Takes its place, and its mode and owner with it.
    Replace,
    /// Leaves it as it is, and fails with EEXIST: a write that found no file there must not replace one
    /// that has appeared since.
    Keep,
};

/// How a write ended.
struct Written {
    /// Why the file does not hold the bytes; empty where it does.
    std::string failure;
    /// The system's error of the failure where it was one; EEXIST where a file to be kept is there.
    int error = 0;
    /// Where the file holds the bytes but its folder could not be synced, why: the new file may not
    /// outlast a power cut.
    std::string unsynced;

    bool isMade() const { return failure.empty(); }
};

/// Writes `bytes` as the whole of `file`, or of the file that its links lead to, so that a link stays
/// one. They go into a draft of this write's own beside it, which takes the name only once it is whole
/// and on the disk; then the folder is synced. The new file has the mode and, where this process may
/// give it, the owner of the one it replaces; a new one is 0644. Anything but a regular file in the
/// file's place is refused. On a failure the old file is as it was and no draft is left. A draft's name
/// stays within what the folder's file system takes, however long the file's own. The drafts that killed
/// writes left are cleaned up at the first write into their folder in this process, which is the one
/// time it reads the folder, and never one that another write is filling.
Written writeWholeFile(const std::filesystem::path& file, std::string_view bytes, Existing existing);
/// The same, replacing what is there; what went wrong, or nothing where the file holds the bytes.
std::optional<std::string> writeWholeFile(const std::filesystem::path& file, std::string_view bytes);

/// A file's descriptor, closed when it goes.
class Descriptor {
public:
    Descriptor() = default;
    explicit Descriptor(int descriptor) : descriptor_(descriptor) {}
    Descriptor(Descriptor&& other) noexcept : descriptor_(std::exchange(other.descriptor_, -1)) {}
    Descriptor& operator=(Descriptor&& other) noexcept;
    ~Descriptor() { reset(); }

    int get() const { return descriptor_; }
    explicit operator bool() const { return descriptor_ >= 0; }
    void reset();

private:
    int descriptor_ = -1;
};

/// The start of a file, opened and checked as readWholeFile does, and the file itself while more of it
/// follows, so that the rest comes from what was checked even if the path is given another file since.
struct FileStart {
    /// At least the first `count` bytes asked for, where the file has them.
    FileBytes start;
    /// Open while the file goes on past `start`.
    Descriptor rest;
    std::uintmax_t largest = 0;
};
FileStart readFileStart(const std::filesystem::path& file, std::uintmax_t largest, std::size_t count);
/// The whole file: its start and the rest, read from the same descriptor, which it then closes.
FileBytes readRest(FileStart& file);

/// Why a file of that mode is not a regular one: "it is a directory, not a file" and the like.
std::string notAFile(unsigned mode);

} // namespace flockbash
