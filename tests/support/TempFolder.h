#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace flockbash {

/// A folder of one test's own, gone when the test ends.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = std::filesystem::temp_directory_path() / "flockbash-XXXXXX";
        path_ = mkdtemp(pattern.data());
    }
    ~TempFolder() { std::filesystem::remove_all(path_); }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& file) const { return path_ / file; }

    /// Fills the folder with links to the files in `folder`, and its folders with theirs. Writing one
    /// replaces just the link.
    void mirror(const std::filesystem::path& folder, const std::filesystem::path& within = {}) const {
        std::filesystem::create_directories(path_ / within);
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            const std::filesystem::path place = within / entry.path().filename();
            if (entry.is_directory())
                mirror(entry.path(), place);
            else
                std::filesystem::create_symlink(entry.path(), path_ / place);
        }
    }
    void write(const std::string& file, const std::string& contents) const {
        std::filesystem::remove(path_ / file);
        std::ofstream(path_ / file, std::ios::binary) << contents;
    }
    std::string read(const std::string& file) const {
        std::ostringstream contents;
        contents << std::ifstream(path_ / file, std::ios::binary).rdbuf();
        return contents.str();
    }

    /// The names in the folder itself, so that a test sees what was left beside a file.
    std::set<std::string> names() const {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(path_))
            names.insert(entry.path().filename().string());
        return names;
    }

private:
    std::filesystem::path path_;
};

} // namespace flockbash
