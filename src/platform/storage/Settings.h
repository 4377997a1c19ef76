#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace flockbash {

struct Written;

/// The key-value store that lasts from one launch to the next. A key that is missing, or whose value
/// has the wrong type, gives its default.
class Settings {
public:
    /// A store in memory only.
    Settings() = default;
    /// A store in a JSON file, or in the file that a link leads to. A regular file that cannot be
    /// understood, is nested deeper than any settings need or is far larger than any settings file, is
    /// kept aside under another name, and one line on stderr says why. A file that the system cannot
    /// open or read, for a moment or for this user, is left as it is, and so is anything in its place
    /// that is no regular file, such as a device, a pipe or a folder, directly or behind links: the
    /// store plays with the defaults and saves nothing, and one line says so.
    explicit Settings(std::filesystem::path file);

    int getInt(const std::string& key, int fallback = 0) const;
    bool getBool(const std::string& key, bool fallback = false) const;
    void setInt(const std::string& key, int value) { values_[key] = std::to_string(value); }
    void setBool(const std::string& key, bool value) { values_[key] = value ? "true" : "false"; }

    /// Stores every change at once: killed at any moment, the file holds the old values or the new.
    /// The file keeps its mode and its owner. Another game saving to the same file at once takes a draft
    /// of its own: the last to finish wins, whole. A failure, or values too large for the next start to
    /// read, is reported on stderr, the old file stays whole and play goes on. Where the store found no
    /// file, its first save replaces none that has appeared since: it keeps that one, says so, and
    /// saves nothing more.
    void flush();
    /// The JSON text that the last flush stored for `key`.
    std::optional<std::string> flushed(const std::string& key) const;

private:
    /// Values stay compact JSON text, so that those of unknown keys and types survive as they were read.
    using Values = std::map<std::string, std::string>;

    Written write() const;

    std::filesystem::path file_;
    Values values_;
    Values flushed_;
    /// False when the file could not be read, and so must not be saved over.
    bool isSaving_ = true;
    /// True from a start that found no file until the first save is made.
    bool isNew_ = false;
};

Settings& settings();

} // namespace flockbash
