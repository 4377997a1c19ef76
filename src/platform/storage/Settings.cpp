#include "platform/storage/Settings.h"
#include "platform/storage/Files.h"

#include <nlohmann/json.hpp>

#include <sys/stat.h>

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

/// What reading the file gave: its text, or why not and whether the file itself is at fault.
struct Reading {
    std::string text;
    std::optional<std::string> problem;
    /// The system's error where it could not open or read the file, for a moment or for this user, and
    /// the file may be whole; 0 otherwise.
    int error = 0;
    /// Whether something other than a regular file is in the file's place.
    bool isNotAFile = false;
};

Reading readFile(const fs::path& file) {
    // Only a regular file is opened: opening a pipe lets whoever waits to write it go on.
    struct stat status {};
    if (stat(file.c_str(), &status) != 0) {
        const int error = errno;
        return {.problem = describeError(error), .error = error};
    }
    if (!S_ISREG(status.st_mode))
        return {.problem = notAFile(status.st_mode), .isNotAFile = true};
    FileBytes read = readWholeFile(file, largestFile);
    // Once more where the system says that it may work at once.
    if (read.error == EINTR || read.error == EAGAIN)
        read = readWholeFile(file, largestFile);
    if (!read.isWhole())
        return {.problem = read.failure, .error = read.error, .isNotAFile = read.isNotAFile};
    return {.text = std::move(read.bytes)};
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

} // namespace

Settings::Settings(fs::path file) : file_(std::move(file)) {
    Reading reading = readFile(file_);
    // No file: a first start.
    if (reading.error == ENOENT || reading.error == ENOTDIR) {
        isNew_ = true;
        return;
    }
    // Nothing is known of what the file holds, so nothing is saved over it; and what is no regular
    // file, such as a player's link to a device that keeps nothing, is not the game's to move.
    if (reading.error != 0 || reading.isNotAFile) {
        isSaving_ = false;
        std::cerr << "cannot read the settings in " << file_.string() << ": " << *reading.problem
                  << "; playing with the defaults, and this game's progress will not be saved\n";
        return;
    }
    if (!reading.problem)
        reading.problem = readValues(reading.text, values_);
    if (reading.problem) {
        values_.clear();
        keepAside(file_, *reading.problem);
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
    if (values_ == flushed_ || !isSaving_)
        return;
    const Written written = file_.empty() ? Written{} : write();
    if (written.isMade()) {
        flushed_ = values_;
        isNew_ = false;
        if (!written.unsynced.empty())
            std::cerr << "saved the settings to " << file_.string() << ", but " << written.unsynced
                      << ": the save may not outlast a power cut\n";
    } else if (isNew_ && written.error == EEXIST) {
        // Made since this game found none, as by a backup being restored: the player's, not ours.
        isSaving_ = false;
        std::cerr << "the settings in " << file_.string()
                  << " appeared after this game started and are kept as they are; this game's progress will "
                     "not be saved\n";
    } else {
        std::cerr << "cannot save the settings to " << file_.string() << ": " << written.failure << '\n';
    }
}

std::optional<std::string> Settings::flushed(const std::string& key) const {
    const auto found = flushed_.find(key);
    return found == flushed_.end() ? std::nullopt : std::optional(found->second);
}

Written Settings::write() const {
    const std::string text = fileText(values_);
    // The next start would set such a file aside, and all of the player's progress with it.
    if (text.size() > static_cast<std::size_t>(largestFile))
        return {.failure = "it would hold " + std::to_string(text.size()) + " bytes, more than the " +
                           std::to_string(largestFile) + " that a start reads; the old file is kept"};
    const fs::path folder = file_.parent_path();
    std::error_code error;
    if (!folder.empty() && !fs::create_directories(folder, error) && error)
        return {.failure = "cannot make its folder " + folder.string() + ": " + error.message()};
    return writeWholeFile(file_, text, isNew_ ? Existing::Keep : Existing::Replace);
}

} // namespace flockbash
