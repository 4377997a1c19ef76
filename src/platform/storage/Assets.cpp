/*
 * Finds asset files, reads them whole and decides which picture set serves. What has been learnt
 * is kept in the current Platform: which files the 2x set holds, its densities, and the names
 * already reported, so that nothing is looked up or told twice. Reading goes through
 * readAssetQuietly(), to which readAsset() adds the report.
 */
#include "platform/storage/Assets.h"

#include "platform/host/Platform.h"
#include "platform/storage/JsonAsset.h"

#include <SDL.h>

#include <cerrno>

namespace flockbash {

namespace {

constexpr float twoXDensity = 2;

// The first question opens the file and the answer is kept, so a file added later goes unnoticed.
bool twoXHolds(std::string_view file) {
    auto& holds = Platform::current().twoX.holds;
    if (const auto found = holds.find(file); found != holds.end())
        return found->second;
    const std::string name(file);
    const FileBytes checked = checkFile(assetPath(name, PictureSet::TwoX));
    // One that is there but cannot be read is as good as missing.
    if (checked.error == ENOENT || checked.error == ENOTDIR)
        reportMissing(placeInSet(name, PictureSet::TwoX), "it is not in the 2x set, so the 1x one stands in");
    else if (!checked.isWhole())
        reportMissing(placeInSet(name, PictureSet::TwoX), whyNotRead(checked) + ", so the 1x one stands in");
    return holds[name] = checked.isWhole();
}

/// Each one outside these is a mistake: 1e300 and 1e-40 become infinity and nearly 0 as floats.
constexpr double leastDensity = 0.25;
constexpr double greatestDensity = 16;

std::map<std::string, float, std::less<>> readDensities() {
    std::map<std::string, float, std::less<>> densities;
    const std::string file = "densities.json";
    try {
        std::map<std::string, double, std::less<>> read;
        if (const std::optional<std::string> text = readAsset(file, PictureSet::TwoX))
            read = parseJsonAsset(*text).get<decltype(read)>();
        // Collected into one line, because reportMissing() passes on only the first reason for a
        // name.
        std::string bad;
        for (const auto& [picture, density] : read) {
            if (isSaneDensity(density))
                densities[picture] = static_cast<float>(density);
            else
                bad += (bad.empty() ? "" : ", ") + picture;
        }
        if (!bad.empty())
            reportMissing(placeInSet(file, PictureSet::TwoX),
                          "these densities are not from 0.25 to 16, so they are 2: " + bad);
    } catch (const std::exception& error) {
        // An entry that is text, not a number, throws for the whole file; with the map empty,
        // every 2x picture keeps the usual 2.
        reportMissing(placeInSet(file, PictureSet::TwoX), error.what());
        densities.clear();
    }
    return densities;
}

} // namespace

std::filesystem::path assetsBesideProgram() {
    // SDL gives null where it cannot tell the folder, and the working directory serves then.
    // Otherwise the string is the caller's to free.
    const std::unique_ptr<char, void (*)(void*)> folder(SDL_GetBasePath(), SDL_free);
    std::filesystem::path assets = std::filesystem::path(folder ? folder.get() : ".") / "assets";
    std::error_code error;
    if (!std::filesystem::is_directory(assets, error))
        throw std::runtime_error("there is no assets folder at " + assets.string() + "; `make` builds it");
    return assets;
}

std::string placeInSet(const std::string& file, PictureSet set) {
    return set == PictureSet::TwoX ? "2x/" + file : file;
}

std::filesystem::path assetPath(const std::string& file, PictureSet set) {
    return host().assetFolder() / placeInSet(file, set);
}

std::optional<std::string> readAssetQuietly(const std::string& file, PictureSet set, std::string& why,
                                            std::uintmax_t largest) {
    FileBytes read = readWholeFile(assetPath(file, set), largest);
    if (!read.isWhole()) {
        why = whyNotRead(read);
        return std::nullopt;
    }
    return std::move(read.bytes);
}

std::string whyNotRead(const FileBytes& read) {
    if (read.error == ENOENT)
        return "there is no such file";
    // No system error means the reader's own check refused the file, for instance a directory or
    // one over the size limit.
    return read.error != 0 ? "it cannot be read: " + read.failure : read.failure;
}

std::optional<std::string> readAsset(const std::string& file, PictureSet set, std::uintmax_t largest) {
    std::string why;
    std::optional<std::string> contents = readAssetQuietly(file, set, why, largest);
    if (!contents)
        reportMissing(placeInSet(file, set), why);
    return contents;
}

PictureSet setHolding(std::initializer_list<std::string_view> files) {
    if (host().pictureSet() == PictureSet::OneX)
        return PictureSet::OneX;
    bool holdsAll = true;
    // The call stands left of &&, so that each file is checked and reported even after one is
    // missing.
    for (const std::string_view file : files)
        holdsAll = twoXHolds(file) && holdsAll;
    return holdsAll ? PictureSet::TwoX : PictureSet::OneX;
}

// NaN fails both comparisons and so is not sane.
bool isSaneDensity(double density) { return density >= leastDensity && density <= greatestDensity; }

float densityOf(const std::string& picture, PictureSet set) {
    if (set == PictureSet::OneX)
        return 1;
    auto& densities = Platform::current().twoX.densities;
    // Filled even when the file is missing or broken, then with an empty map, so it is read once.
    if (!densities)
        densities = readDensities();
    const auto found = densities->find(picture);
    return found == densities->end() ? twoXDensity : found->second;
}

void reportMissing(const std::string& name, const std::string& reason) {
    // insert() tells whether the name is new: a second report of it is dropped, even with another
    // reason. The 2x/ prefix makes the two sets' files different names.
    if (Platform::current().reportedMissing.insert(name).second)
        host().reportMissing(name, reason);
}

} // namespace flockbash
