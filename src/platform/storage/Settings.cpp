#include "platform/storage/Settings.h"

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <unistd.h>

#include <charconv>
#include <cstring>
#include <fstream>
#include <iostream>

namespace flockbash {

namespace {

namespace fs = std::filesystem;

void keepAside(const fs::path& file) {
    std::error_code error;
    fs::path aside = fs::path(file) += ".unreadable";
    for (int copy = 2; fs::exists(aside, error); ++copy)
        aside = fs::path(file) += ".unreadable-" + std::to_string(copy);
    fs::rename(file, aside, error);
    std::cerr << "cannot read the settings in " << file.string() << "; starting afresh"
              << (error ? "" : " and keeping them as " + aside.string()) << '\n';
}

bool writeToDisk(const fs::path& file, const std::string& text) {
    const int descriptor = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (descriptor < 0)
        return false;
    const bool isWritten =
        write(descriptor, text.data(), text.size()) == std::ssize(text) && fsync(descriptor) == 0;
    return close(descriptor) == 0 && isWritten;
}

} // namespace

Settings::Settings(fs::path file) : file_(std::move(file)) {
    std::error_code error;
    if (!fs::exists(file_, error))
        return;
    nlohmann::json stored;
    if (std::ifstream stream(file_); fs::is_regular_file(file_, error))
        stored = nlohmann::json::parse(stream, nullptr, false);
    if (!stored.is_object()) {
        keepAside(file_);
        return;
    }
    for (const auto& [key, value] : stored.items())
        values_[key] = value.dump();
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
    if (file_.empty() || write())
        flushed_ = values_;
    else
        std::cerr << "cannot save the settings to " << file_.string() << ": " << std::strerror(errno) << '\n';
}

std::optional<std::string> Settings::flushed(const std::string& key) const {
    const auto found = flushed_.find(key);
    return found == flushed_.end() ? std::nullopt : std::optional(found->second);
}

bool Settings::write() const {
    nlohmann::json stored = nlohmann::json::object();
    for (const auto& [key, value] : values_)
        stored[key] = nlohmann::json::parse(value);

    // The new file is complete before it takes the old one's name.
    std::error_code error;
    fs::create_directories(file_.parent_path(), error);
    const fs::path draft = fs::path(file_) += ".new";
    return writeToDisk(draft, stored.dump(2) + '\n') && std::rename(draft.c_str(), file_.c_str()) == 0;
}

} // namespace flockbash
