#pragma once

#include "platform/render/SpriteFrame.h"

#include <array>
#include <map>
#include <optional>
#include <set>
#include <string_view>

// Whatever is dropped from a cache lives on while something uses it, and dropping what is not there does
// nothing. What cannot be found is reported, and an empty stand-in takes its place.

namespace flockbash {

template <class T>
using ByName = std::map<std::string, T, std::less<>>;

/// Picture files, by file name, of either set.
class TextureCache {
public:
    /// The whole picture as a frame, from the host's set if that has it. Loads it if need be; a 2x one
    /// must be its density times the 1x one.
    Ref<const SpriteFrame> get(std::string_view file);
    /// From that set: for the picture of a pair whose set has been chosen, whose list lays it out and
    /// tells, by `check`, what the 2x one must be, and where the 1x one's parts go when it stands in.
    Ref<const SpriteFrame> get(std::string_view file, PictureSet set, const Texture::TwoXCheck& check = {},
                               std::optional<Relayout> standInLayout = std::nullopt);
    bool contains(std::string_view file) const;
    void remove(const std::string& file);
    void clear();

private:
    std::array<ByName<Ref<const SpriteFrame>>, 2> pictures_;
};

/// The named parts of a picture as its list or atlas places them: x, y, width and height in pixels from
/// its top left, each none where it is not a number.
using PartPlaces = ByName<std::array<std::optional<float>, 4>>;

/// The 2x picture of a pair whose 2x list or atlas places its parts, `partsName` ("the frames of its
/// list"), at `twoX`, and whose 1x one at `oneX` where that could be read. Each set's is packed by
/// itself, so the 2x picture may be of another shape than the 1x one: it must hold its parts, and have no
/// more pixels than its density squared times the 1x one's. Where it does not, the 1x list and picture
/// stand in together: it is reported, dropped, and none is given. Where it fails only once decoded, each
/// part of the 1x picture is put in its 2x place.
Ref<Texture> twoXPictureOfPair(const std::string& file, const std::string& partsName, const PartPlaces& twoX,
                               const std::optional<PartPlaces>& oneX);

/// The frames of the loaded sprite sheets, by frame name.
class FrameCache {
public:
    /// `sheet` is the stem of a ".plist" and a ".png".
    void addSheet(const std::string& sheet);
    /// Drops the sheet's frames. Its picture stays in the texture cache.
    void removeSheet(const std::string& sheet);

    void add(Ref<const SpriteFrame> frame);
    Ref<const SpriteFrame> get(std::string_view name) const;
    bool contains(std::string_view name) const { return frames_.contains(name); }

private:
    ByName<Ref<const SpriteFrame>> frames_;
    ByName<std::vector<std::string>> sheets_;
    /// Asked for, but their lists could not be read: the frames that the other set's list of each
    /// names, or none where that cannot be read either.
    ByName<std::optional<std::set<std::string, std::less<>>>> brokenSheets_;
};

class AnimationCache {
public:
    void add(const std::string& name, FrameAnimation animation);
    Ref<const FrameAnimation> get(std::string_view name) const;
    void remove(const std::string& name) { animations_.erase(name); }

private:
    ByName<Ref<const FrameAnimation>> animations_;
};

TextureCache& textureCache();
FrameCache& frameCache();
AnimationCache& animationCache();

} // namespace flockbash
