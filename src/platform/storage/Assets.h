#pragma once

#include "platform/storage/Files.h"

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace flockbash {

/// The pictures come in two sets, drawn from the same sources under the same names: the 1x set at one
/// pixel a design point, in the assets folder itself, and the 2x set at two, in its folder "2x". The
/// host picks one at start. Everything else (sound, fonts, texts, skeleton .json files) exists only once.
enum class PictureSet { OneX, TwoX };

/// The folder "assets" beside the running program. Throws std::runtime_error if there is none.
std::filesystem::path assetsBesideProgram();

/// Where a file of a set lies, within the assets: "2x/NAME" for the 2x set.
std::string placeInSet(const std::string& file, PictureSet set);
std::filesystem::path assetPath(const std::string& file, PictureSet set = PictureSet::OneX);

/// Far above the largest list, skeleton, atlas or text table that is built (a skeleton of 33 KB), and
/// small enough that none costs much: every entry takes a dozen bytes at least, so it also bounds how
/// many a list can have.
constexpr std::uintmax_t largestListBytes = 1 << 20;

/// The whole file, opened once and never waited on, of at most `largest` bytes. One that cannot be read
/// is reported.
std::optional<std::string> readAsset(const std::string& file, PictureSet set = PictureSet::OneX,
                                     std::uintmax_t largest = largestListBytes);
/// The same without a word: why it cannot be read goes into `why`.
std::optional<std::string> readAssetQuietly(const std::string& file, PictureSet set, std::string& why,
                                            std::uintmax_t largest = largestListBytes);
/// Why a file was not read, as the lines about missing things say it: "there is no such file", "it
/// cannot be read: " and the system's reason, or what is wrong with it.
std::string whyNotRead(const FileBytes& read);

/// The host's set, if it holds every one of `files`, which belong together (a sheet's list and
/// picture); otherwise the 1x set. Each file missing from the 2x set, or there but unreadable, is
/// reported once. With the 1x set it looks for nothing.
PictureSet setHolding(std::initializer_list<std::string_view> files);

/// Pixels a design point of a picture of that set: 2 for the 2x set's, unless its densities.json says
/// otherwise. A density there that is not sane is reported, and the picture keeps 2.
float densityOf(const std::string& picture, PictureSet set);
/// Whether pixels a design point are finite and from 0.25 to 16.
bool isSaneDensity(double density);

/// What has been found of the 2x set so far.
struct TwoXIndex {
    std::map<std::string, bool, std::less<>> holds;
    /// From densities.json, read when first needed.
    std::optional<std::map<std::string, float, std::less<>>> densities;
};

/// Tells the host, once for each name, that a file, frame, animation, glyph or text cannot be had.
void reportMissing(const std::string& name, const std::string& reason);

} // namespace flockbash
