#include "platform/storage/Settings.h"

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <iostream>

namespace flockbash {

namespace {

namespace fs = std::filesystem;

/// Far deeper than any settings need, and shallow enough that nothing which walks a value recurses far.
/// The file's own braces are the first level.
constexpr int deepestNesting = 64;

/// Far larger than any settings file: a file above it is not read at all, so that it costs neither
/// the memory nor the time of reading it.
constexpr off_t largestFile = 4 << 20;

std::string describeError(int error) { return std::strerror(error); }

void keepAside(const fs::path& file, const std::string& reason) {
    std::error_code error;
    fs::path aside = fs::path(file) += ".unreadable";
    for (int copy = 2; fs::exists(fs::symlink_status(aside, error)); ++copy)
        aside = fs::path(file) += ".unreadable-" + std::to_string(copy);
    fs::rename(file, aside, error);
    std::cerr << "cannot read the settings in " << file.string() << ": " << reason << "; starting afresh"
              << (error ? "" : " and keeping them as " + aside.string()) << '\n';
}

/// Why something that is not a regular file cannot be read as one.
std::string notAFile(mode_t mode) {
    if (S_ISDIR(mode))
        return "it is a directory, not a file";
    if (S_ISFIFO(mode))
        return "it is a named pipe, not a file";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "it is a device, not a file";
    return "it is not a regular file";
}

/// Why a file of `size` bytes is not read at all.
std::string tooLarge(off_t size) {
    return "it holds " + std::to_string(size) + " bytes, more than the " + std::to_string(largestFile) +
           " that any settings take";
}

/// Reads the whole of a regular file into `text`. Gives why it cannot, or nothing when it did.
std::optional<std::string> readRegularFile(const fs::path& file, std::string& text) {
    // Not blocking, in case a pipe has taken the file's place since it was looked at.
    const int descriptor = open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return describeError(errno);
    std::optional<std::string> problem;
    struct stat status {};
    if (fstat(descriptor, &status) != 0)
        problem = describeError(errno);
    else if (!S_ISREG(status.st_mode))
        problem = notAFile(status.st_mode);
    else if (status.st_size > largestFile)
        problem = tooLarge(status.st_size);
    for (char buffer[8192]; !problem;) {
        const ssize_t count = read(descriptor, buffer, sizeof buffer);
        if (count > 0)
            text.append(buffer, static_cast<std::size_t>(count));
        else if (count == 0)
            break;
        else if (errno != EINTR)
            problem = describeError(errno);
        // A file that grows while it is read stops at the bound all the same.
        if (!problem && text.size() > static_cast<std::size_t>(largestFile))
            problem = tooLarge(static_cast<off_t>(text.size()));
    }
    close(descriptor);
    return problem;
}

/// Reads the keys of a settings file, each value as its compact JSON text. Gives why the text is not
/// a settings file, or nothing when it is.
std::optional<std::string> readValues(const std::string& text, std::map<std::string, std::string>& values) {
    if (text.empty())
        return "the file is empty";
    bool isTooDeep = false;
    // Whatever lies below the deepest level is dropped as it is read, so no deep value is ever built.
    const auto keepShallow = [&isTooDeep](int depth, nlohmann::json::parse_event_t event, nlohmann::json&) {
        using Event = nlohmann::json::parse_event_t;
        isTooDeep |= (event == Event::object_start || event == Event::array_start) && depth >= deepestNesting;
        return !isTooDeep;
    };
    nlohmann::json stored;
    try {
        stored = nlohmann::json::parse(text, keepShallow);
    } catch (const nlohmann::json::exception& error) {
        // Whatever the library cannot read, such as a number beyond a double's range, makes the file
        // unreadable. Its own prefix, "[json.exception.parse_error.101] ", tells a player nothing.
        const std::string_view message = error.what();
        return std::string(message.substr(message.find("] ") + 2));
    }
    if (isTooDeep)
        return "nested more than " + std::to_string(deepestNesting) + " deep";
    if (!stored.is_object())
        return "not a JSON object";
    for (const auto& [key, value] : stored.items())
        values[key] = value.dump();
    return std::nullopt;
}

/// The file's text: one key a line, as the settings have always looked, and each value as compact as
/// it was read, so that saving never makes a file much larger than what it holds.
std::string fileText(const std::map<std::string, std::string>& values) {
    std::string text = "{";
    const char* separator = "\n  ";
    for (const auto& [key, value] : values) {
        text += separator + nlohmann::json(key).dump() + ": " + value;
        separator = ",\n  ";
    }
    return text + (values.empty() ? "}\n" : "\n}\n");
}

/// The file that `file` leads to through its links, which a save replaces, so that a link stays one.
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

/// Writes `text` to a new file of the given mode and syncs it. Gives what went wrong, or nothing when
/// all is on the disk.
std::optional<std::string> writeNewFile(const fs::path& file, const std::string& text, mode_t mode) {
    // A draft left by a killed save goes, and so does a link or a pipe in its place.
    const int removal = unlink(file.c_str()) == 0 ? 0 : errno;
    const int descriptor = open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (descriptor < 0) {
        const int error = errno;
        // What could not be taken away, such as a directory, is left for the player to see to.
        struct stat status {};
        if (error == EEXIST && lstat(file.c_str(), &status) == 0)
            return file.string() + " is in the way: " +
                   (S_ISREG(status.st_mode) ? describeError(removal ? removal : error)
                                            : notAFile(status.st_mode));
        return describeError(error);
    }
    // Exactly the mode asked for, whatever the process's mask takes away. A file system without modes
    // refuses, and the file is saved all the same.
    fchmod(descriptor, mode);
    std::optional<std::string> problem;
    std::size_t written = 0;
    while (!problem && written < text.size()) {
        const ssize_t count = write(descriptor, text.data() + written, text.size() - written);
        if (count > 0)
            written += static_cast<std::size_t>(count);
        else if (count == 0 || errno != EINTR)
            // A short write sets no error; the next one tells why, such as a full disk.
            problem = "only " + std::to_string(written) + " of " + std::to_string(text.size()) +
                      " bytes were written" + (count < 0 ? " (" + describeError(errno) + ")" : "");
    }
    if (!problem && fsync(descriptor) != 0)
        problem = describeError(errno);
    if (close(descriptor) != 0 && !problem)
        problem = describeError(errno);
    if (problem)
        unlink(file.c_str());
    return problem;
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

Settings::Settings(fs::path file) : file_(std::move(file)) {
    // Only a regular file is opened: a pipe or a device in its place would hold up the start.
    struct stat status {};
    std::optional<std::string> problem;
    std::string text;
    if (stat(file_.c_str(), &status) != 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            return;
        problem = describeError(errno);
    } else if (!S_ISREG(status.st_mode)) {
        problem = notAFile(status.st_mode);
    } else {
        problem = readRegularFile(file_, text);
    }
    if (!problem)
        problem = readValues(text, values_);
    if (problem) {
        values_.clear();
        keepAside(file_, *problem);
        return;
    }
    flushed_ = values_;
}

int Settings::getInt(const std::string& key, int fallback) const {
    const auto found = values_.find(key);
    if (found == values_.end())
        return fallback;
    const char* end = found->second.data() + found->second.size();
    int value = 0;
    const auto result = std::from_chars(found->second.data(), end, value);
    return result.ec == std::errc{} && result.ptr == end ? value : fallback;
}

bool Settings::getBool(const std::string& key, bool fallback) const {
    const auto found = values_.find(key);
    if (found == values_.end())
        return fallback;
    return found->second == "true" || (found->second != "false" && fallback);
}

void Settings::flush() {
    if (values_ == flushed_)
        return;
    const std::optional<std::string> problem = file_.empty() ? std::nullopt : write();
    if (!problem)
        flushed_ = values_;
    else
        std::cerr << "cannot save the settings to " << file_.string() << ": " << *problem << '\n';
}

std::optional<std::string> Settings::flushed(const std::string& key) const {
    const auto found = flushed_.find(key);
    return found == flushed_.end() ? std::nullopt : std::optional(found->second);
}

std::optional<std::string> Settings::write() const {
    std::error_code error;
    fs::create_directories(file_.parent_path(), error);
    // The new file is complete, and on the disk, before it takes the old one's name.
    const fs::path target = followLinks(file_);
    const fs::path draft = fs::path(target) += ".new";
    // The new file is as private, or as shared, as the one it replaces.
    struct stat status {};
    const mode_t mode = stat(target.c_str(), &status) == 0 ? status.st_mode & 0777 : 0644;
    if (auto problem = writeNewFile(draft, fileText(values_), mode))
        return problem;
    if (std::rename(draft.c_str(), target.c_str()) != 0) {
        const int renameError = errno;
        unlink(draft.c_str());
        return describeError(renameError);
    }
    return syncFolder(target.parent_path());
}

} // namespace flockbash
