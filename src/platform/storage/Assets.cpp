#include "platform/storage/Assets.h"

#include "platform/host/Platform.h"

#include <SDL.h>

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

namespace flockbash {

namespace {

constexpr float twoXDensity = 2;

bool twoXHolds(std::string_view file) {
    auto& holds = Platform::current().twoX.holds;
    if (const auto found = holds.find(file); found != holds.end())
        return found->second;
    const std::string name(file);
    const bool isThere = std::filesystem::exists(assetPath(name, PictureSet::TwoX));
    if (!isThere)
        reportMissing(placeInSet(name, PictureSet::TwoX), "it is not in the 2x set, so the 1x one stands in");
    return holds[name] = isThere;
}

std::map<std::string, float, std::less<>> readDensities() {
    std::map<std::string, float, std::less<>> densities;
    const std::string file = "densities.json";
    try {
        if (const std::optional<std::string> text = readAsset(file, PictureSet::TwoX))
            densities = nlohmann::json::parse(*text).get<decltype(densities)>();
        if (std::ranges::any_of(densities, [](const auto& entry) { return !(entry.second > 0); }))
            throw std::runtime_error("a density must be above 0");
    } catch (const std::exception& error) {
        reportMissing(placeInSet(file, PictureSet::TwoX), error.what());
        densities.clear();
    }
    return densities;
}

} // namespace

std::filesystem::path assetsBesideProgram() {
    const std::unique_ptr<char, void (*)(void*)> folder(SDL_GetBasePath(), SDL_free);
    std::filesystem::path assets = std::filesystem::path(folder ? folder.get() : ".") / "assets";
    if (!std::filesystem::is_directory(assets))
        throw std::runtime_error("there is no assets folder at " + assets.string() + "; `make` builds it");
    return assets;
}

std::string placeInSet(const std::string& file, PictureSet set) {
    return set == PictureSet::TwoX ? "2x/" + file : file;
}

std::filesystem::path assetPath(const std::string& file, PictureSet set) {
    return host().assetFolder() / placeInSet(file, set);
}

std::optional<std::string> whyUnreadable(const std::filesystem::path& path) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (status.type() == std::filesystem::file_type::not_found)
        return "there is no such file";
    if (error)
        return "it cannot be read: " + error.message();
    if (!std::filesystem::is_regular_file(status))
        return "it is not a file";
    std::FILE* stream = std::fopen(path.c_str(), "rb");
    if (!stream)
        return std::string("it cannot be read: ") + std::strerror(errno);
    std::fclose(stream);
    return std::nullopt;
}

std::optional<std::string> readAsset(const std::string& file, PictureSet set) {
    const std::filesystem::path path = assetPath(file, set);
    std::optional<std::string> reason = whyUnreadable(path);
    const std::ifstream stream(path, std::ios::binary);
    if (!reason && !stream)
        reason = "it cannot be read";
    if (reason) {
        reportMissing(placeInSet(file, set), *reason);
        return std::nullopt;
    }
    std::ostringstream contents;
    contents << stream.rdbuf();
    return std::move(contents).str();
}

PictureSet setHolding(std::initializer_list<std::string_view> files) {
    if (host().pictureSet() == PictureSet::OneX)
        return PictureSet::OneX;
    bool holdsAll = true;
    for (const std::string_view file : files)
        holdsAll = twoXHolds(file) && holdsAll;
    return holdsAll ? PictureSet::TwoX : PictureSet::OneX;
}

float densityOf(const std::string& picture, PictureSet set) {
    if (set == PictureSet::OneX)
        return 1;
    auto& densities = Platform::current().twoX.densities;
    if (!densities)
        densities = readDensities();
    const auto found = densities->find(picture);
    return found == densities->end() ? twoXDensity : found->second;
}

void reportMissing(const std::string& name, const std::string& reason) {
    if (Platform::current().reportedMissing.insert(name).second)
        host().reportMissing(name, reason);
}

} // namespace flockbash
