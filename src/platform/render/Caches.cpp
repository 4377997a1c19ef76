#include "platform/render/Caches.h"

#include "platform/render/Texture.h"
#include "platform/storage/Assets.h"
#include "platform/storage/PropertyList.h"

#include <cmath>

namespace flockbash {

Ref<const SpriteFrame> TextureCache::get(std::string_view file) {
    return get(file, setHolding({file}), Texture::whyNotDensityTimes1x);
}

Ref<const SpriteFrame> TextureCache::get(std::string_view file, PictureSet set,
                                         const Texture::TwoXCheck& check,
                                         std::optional<Relayout> standInLayout) {
    auto& pictures = pictures_[static_cast<std::size_t>(set)];
    if (const auto found = pictures.find(file); found != pictures.end())
        return found->second;
    const std::string name(file);
    const Ref<Texture> texture = Texture::load(name, set, check, std::move(standInLayout));
    return pictures[name] = std::make_shared<SpriteFrame>(
               SpriteFrame{name, texture, {{}, {texture->width(), texture->height()}}});
}

bool TextureCache::contains(std::string_view file) const {
    return std::ranges::any_of(pictures_, [&](const auto& pictures) { return pictures.contains(file); });
}

void TextureCache::remove(const std::string& file) {
    for (auto& pictures : pictures_)
        pictures.erase(file);
}

void TextureCache::clear() {
    for (auto& pictures : pictures_)
        pictures.clear();
}

namespace {

/// Each frame of a sheet's list by name, with its place in pixels or none where it has no number.
using SheetList = PartPlaces;

/// What a sheet's list says, or none with the reason in `why`.
std::optional<SheetList> parseSheetList(std::string_view text, std::string& why) {
    const std::optional<PropertyList> list = PropertyList::parse(text, why);
    if (!list)
        return std::nullopt;
    SheetList frames;
    for (const auto& [name, place] : (*list)["frames"].entries)
        frames[name] = {place["x"].finiteNumber(), place["y"].finiteNumber(), place["width"].finiteNumber(),
                        place["height"].finiteNumber()};
    if (frames.empty()) {
        why = "it lists no frames";
        return std::nullopt;
    }
    return frames;
}

std::optional<SheetList> loadSheetList(const std::string& file, PictureSet set) {
    const std::optional<std::string> text = readAsset(file, set);
    if (!text)
        return std::nullopt;
    std::string why;
    std::optional<SheetList> frames = parseSheetList(*text, why);
    if (!frames)
        reportMissing(placeInSet(file, set), why);
    return frames;
}

/// A sheet's list, or none if it cannot be read. Nothing is reported.
std::optional<SheetList> readSheetListQuietly(const std::string& file, PictureSet set) {
    std::string why;
    const std::optional<std::string> text = readAssetQuietly(file, set, why);
    return text ? parseSheetList(*text, why) : std::nullopt;
}

/// What a 2x picture must be for its parts: of no more pixels than its density squared times the 1x one,
/// to a pixel each side, and large enough for every part that could lie within that. A part beyond it is
/// the list's own fault. Each set's sheet or atlas is packed by itself, so its 2x picture may be of
/// another shape than its 1x one.
Texture::TwoXCheck holdsThePartsOf(const PartPlaces& parts, const std::string& partsName) {
    return [&parts, &partsName](PixelSize twoX, std::optional<PixelSize> oneX,
                                float density) -> std::optional<std::string> {
        if (!oneX)
            return std::nullopt;
        const float most = (static_cast<float>(oneX->width) * density + 1) *
                           (static_cast<float>(oneX->height) * density + 1);
        const std::string size =
            "it is " + std::to_string(twoX.width) + " x " + std::to_string(twoX.height) + " pixels, ";
        if (static_cast<float>(twoX.width) * static_cast<float>(twoX.height) >= most)
            return size + "more than its density squared times the 1x one's";
        for (const auto& [name, place] : parts) {
            if (!std::ranges::all_of(place, [](std::optional<float> number) { return number.has_value(); }))
                continue;
            const float right = *place[0] + *place[2];
            const float top = *place[1] + *place[3];
            // Whether a picture within the bound could reach that far from its top left corner.
            if (*place[0] >= 0 && *place[1] >= 0 && right * top <= most &&
                (right > static_cast<float>(twoX.width) || top > static_cast<float>(twoX.height)))
                return size + "too small for " + partsName;
        }
        return std::nullopt;
    };
}

/// A part's place in whole pixels, if it has a sane one.
std::optional<PixelRect> placeOf(const std::array<std::optional<float>, 4>& place) {
    if (!std::ranges::all_of(place, [](std::optional<float> number) {
            return number && std::isfinite(*number) && *number >= 0 && *number <= largestPictureSide;
        }))
        return std::nullopt;
    const auto whole = [&](int i) {
        return static_cast<int>(std::lround(*place[static_cast<std::size_t>(i)]));
    };
    const PixelRect rect{whole(0), whole(1), whole(2), whole(3)};
    return rect.width > 0 && rect.height > 0 ? std::optional(rect) : std::nullopt;
}

/// Where each part of the 1x picture goes in the 2x one, since each set's picture is laid out by itself.
Relayout placesIn2x(const PartPlaces& twoX, const PartPlaces& oneX) {
    Relayout layout;
    for (const auto& [name, place] : oneX) {
        const auto there = twoX.find(name);
        const std::optional<PixelRect> from = placeOf(place);
        const std::optional<PixelRect> to = there != twoX.end() ? placeOf(there->second) : std::nullopt;
        if (from && to)
            layout.parts.emplace_back(*from, *to);
    }
    return layout;
}

/// The frames that a sheet's list names, or none if it cannot be read. Nothing is reported.
std::optional<std::set<std::string, std::less<>>> framesNamedBy(const std::string& file, PictureSet set) {
    const std::optional<SheetList> frames = readSheetListQuietly(file, set);
    if (!frames)
        return std::nullopt;
    std::set<std::string, std::less<>> names;
    for (const auto& entry : *frames)
        names.insert(entry.first);
    return names;
}

} // namespace

Ref<Texture> twoXPictureOfPair(const std::string& file, const std::string& partsName, const PartPlaces& twoX,
                               const std::optional<PartPlaces>& oneX) {
    std::optional<Relayout> standInLayout;
    if (oneX)
        standInLayout = placesIn2x(twoX, *oneX);
    Ref<Texture> texture =
        textureCache()
            .get(file, PictureSet::TwoX, holdsThePartsOf(twoX, partsName), std::move(standInLayout))
            ->texture;
    // The 1x picture stretched would not fit the 2x places: the 1x pair stands in instead.
    if (texture->standsIn()) {
        textureCache().remove(file);
        return nullptr;
    }
    return texture;
}

std::optional<std::string> whyNotWithin(const Rect& region, const Texture& picture) {
    const std::array numbers{region.origin.x, region.origin.y, region.size.width, region.size.height};
    if (!std::ranges::all_of(numbers, [](float number) { return std::isfinite(number); }))
        return "its place is not a number";
    if (region.left() < 0 || region.bottom() < 0 || region.isEmpty())
        return "its place is negative or empty";
    if (picture.width() == 0 && picture.height() == 0)
        return std::nullopt;
    if (region.right() > static_cast<float>(picture.width()) ||
        region.top() > static_cast<float>(picture.height()))
        return "it lies outside its picture of " + std::to_string(picture.width()) + " x " +
               std::to_string(picture.height()) + " pixels";
    return std::nullopt;
}

void FrameCache::addSheet(const std::string& sheet) {
    if (sheets_.contains(sheet))
        return;
    // A sheet's list and picture come from one set: a broken list of the 2x set leaves both to the 1x set.
    const std::string listFile = sheet + ".plist";
    const std::string pictureFile = sheet + ".png";
    const PictureSet chosen = setHolding({listFile, pictureFile});
    PictureSet set = chosen;
    std::optional<SheetList> list = loadSheetList(listFile, set);
    Ref<Texture> texture;
    if (list && set == PictureSet::TwoX) {
        texture = twoXPictureOfPair(pictureFile, "the frames of its list", *list,
                                    readSheetListQuietly(listFile, PictureSet::OneX));
        if (!texture)
            list.reset();
    }
    if (!list && set == PictureSet::TwoX)
        list = loadSheetList(listFile, set = PictureSet::OneX);
    if (!list) {
        // The other set's list tells which frames are the sheet's; where both were tried, none can.
        brokenSheets_[sheet] =
            chosen == PictureSet::TwoX ? std::nullopt : framesNamedBy(listFile, PictureSet::TwoX);
        return;
    }
    brokenSheets_.erase(sheet);
    if (set == PictureSet::OneX)
        texture = textureCache().get(pictureFile, set)->texture;
    std::vector<std::string>& names = sheets_[sheet];
    for (const auto& [name, place] : *list) {
        const Rect region{{place[0].value_or(NAN), place[1].value_or(NAN)},
                          {place[2].value_or(NAN), place[3].value_or(NAN)}};
        if (const std::optional<std::string> why = whyNotWithin(region, *texture)) {
            reportMissing(name, "in " + placeInSet(listFile, set) + ", " + *why);
            continue;
        }
        add(std::make_shared<SpriteFrame>(SpriteFrame{name, texture, region}));
        names.push_back(name);
    }
}

void FrameCache::removeSheet(const std::string& sheet) {
    for (const std::string& name : sheets_[sheet])
        frames_.erase(name);
    sheets_.erase(sheet);
    brokenSheets_.erase(sheet);
}

void FrameCache::add(Ref<const SpriteFrame> frame) {
    const std::string name = frame->name;
    frames_[name] = std::move(frame);
}

Ref<const SpriteFrame> FrameCache::get(std::string_view name) const {
    if (const auto found = frames_.find(name); found != frames_.end())
        return found->second;
    // A broken sheet has been reported, and the frame may well be one of its own.
    const bool isOfBrokenSheet = std::ranges::any_of(
        brokenSheets_, [&](const auto& broken) { return !broken.second || broken.second->contains(name); });
    if (!isOfBrokenSheet)
        reportMissing(std::string(name), "no loaded sheet has this frame");
    return std::make_shared<SpriteFrame>(SpriteFrame{std::string(name), std::make_shared<Texture>(0, 0), {}});
}

void AnimationCache::add(const std::string& name, FrameAnimation animation) {
    animations_[name] = std::make_shared<FrameAnimation>(std::move(animation));
}

Ref<const FrameAnimation> AnimationCache::get(std::string_view name) const {
    if (const auto found = animations_.find(name); found != animations_.end())
        return found->second;
    reportMissing(std::string(name), "there is no such frame animation");
    return std::make_shared<FrameAnimation>();
}

} // namespace flockbash
