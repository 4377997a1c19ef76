/*
 * Turns a skeleton's JSON file and its atlas into the rig that figures share, and works out a
 * track's value at a given time. The cache loads the atlas first, from the 2x set where that pair
 * is usable and from the 1x set otherwise, then reads bones, parts and animations against it.
 * Parsing code signals trouble by throwing; load() catches that, reports the file and gives none,
 * and the cache then stores an empty rig in its place.
 */
#include "platform/skeleton/SkeletonData.h"

#include "platform/storage/Assets.h"
#include "platform/storage/JsonAsset.h"

namespace flockbash {

namespace {

using nlohmann::json;

// Unknown names throw instead of giving a default, so one misspelt bone, part, image or easing
// rejects the whole file through load().
template <class T>
const T& named(const ByName<T>& table, const std::string& name) {
    const auto found = table.find(name);
    if (found == table.end())
        throw std::runtime_error("\"" + name + "\" is unknown");
    return found->second;
}

struct Atlas {
    Ref<Texture> texture;
    float density = 1;
    /// None for a region that does not fit its picture, which has been reported.
    ByName<std::optional<Rect>> regions;
};

/// The regions of an atlas, checked before its picture is loaded, since a broken atlas leaves its picture
/// to the other set.
PartPlaces regionsOf(const json& source) {
    const json& density = source.at("density");
    if (!isSaneDensity(density.get<double>()))
        throw std::runtime_error("its density, " + density.dump() + ", is not from 0.25 to 16");
    const json& regions = source.at("regions");
    if (regions.empty())
        throw std::runtime_error("it lists no regions");
    PartPlaces places;
    for (const auto& [name, region] : regions.items()) {
        const auto [x, y, width, height] = region.get<std::array<float, 4>>();
        places[name] = {x, y, width, height};
    }
    return places;
}

/// The regions of the 1x atlas, if it can be read and lays out that picture too. Nothing is reported.
std::optional<PartPlaces> oneXRegionsOf(const std::string& file, const std::string& picture) {
    // Filled by the read and then dropped; a parse error, a missing field or a bad density ends as
    // none in the same way.
    std::string why;
    const std::optional<std::string> text = readAssetQuietly(file, PictureSet::OneX, why);
    if (!text)
        return std::nullopt;
    try {
        const json source = parseJsonAsset(*text);
        if (source.at("picture").get<std::string>() == picture)
            return regionsOf(source);
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

Atlas readAtlas(const std::string& file, const json& source, const PartPlaces& regions, Ref<Texture> texture,
                PictureSet set) {
    Atlas atlas{std::move(texture), source.at("density")};
    for (const auto& [name, region] : regions) {
        const Rect place{{*region[0], *region[1]}, {*region[2], *region[3]}};
        const std::optional<std::string> why = whyNotWithin(place, *atlas.texture);
        if (why)
            reportMissing(name + " in " + placeInSet(file, set), *why);
        // The name stays in the table even without a place, so that readPart() can tell a region
        // that does not fit, which costs one part, from an unknown one, which throws.
        atlas.regions[name] = why ? std::nullopt : std::optional(place);
    }
    return atlas;
}

class RigReader {
public:
    // The order matters: parts look up bones by name, and tracks look up both. The result is moved
    // out, so a reader serves for one file.
    SkeletonData read(const json& source, const Atlas& atlas) {
        data_.texture = atlas.texture;
        for (const json& bone : source.at("bones"))
            readBone(bone);
        for (const json& part : source.at("parts"))
            readPart(part, atlas);
        for (const auto& [name, animation] : source.at("animations").items()) {
            SkeletonData::Animation& read = data_.animations[name] = {name, animation.at("duration")};
            for (const json& track : animation.at("tracks")) {
                if (std::optional<SkeletonData::Track> readTrack = this->readTrack(track))
                    read.tracks.push_back(std::move(*readTrack));
            }
        }
        return std::move(data_);
    }

private:
    void readBone(const json& source) {
        SkeletonData::Bone bone{.setup = {{source.value("x", 0.0f), source.value("y", 0.0f)},
                                          source.value("rotation", 0.0f),
                                          {source.value("scaleX", 1.0f), source.value("scaleY", 1.0f)}}};
        // Looked up before the bone itself is entered, so a parent must come earlier in the file.
        // Skeleton::pose() relies on that to have the parent's transform ready.
        if (source.contains("parent"))
            bone.parent = named(bones_, source.at("parent"));
        bones_[source.at("name")] = data_.bones.size();
        data_.bones.push_back(bone);
    }

    void readPart(const json& source, const Atlas& atlas) {
        const std::optional<Rect>& place = named(atlas.regions, source.at("image"));
        // A part whose region is missing is left out, with the tracks that fade it.
        if (!place) {
            // Entered without an index, so that readTrack() drops the fades of this part quietly
            // while a misspelt part still throws.
            parts_[source.at("name")] = std::nullopt;
            return;
        }
        const Rect& region = *place;
        // Atlas pixels become design points: a region of 100 by 60 at density 2 gives a box of 50
        // by 30. The region itself stays in pixels.
        const Size size{region.size.width / atlas.density, region.size.height / atlas.density};
        const Vec2 middle{source.value("x", 0.0f), source.value("y", 0.0f)};
        // The index is the place in data_.parts, not in the file, because parts left out take no
        // slot.
        parts_[source.at("name")] = data_.parts.size();
        data_.parts.push_back({named(bones_, source.at("bone")),
                               {middle - size.middle(), size},
                               region,
                               source.value("opacity", 1.0f)});
    }

    std::optional<SkeletonData::Track> readTrack(const json& source) const {
        using enum SkeletonData::Property;
        static const ByName<SkeletonData::Property> properties{
            {"x", X},           {"y", Y},           {"rotation", Rotation},
            {"scaleX", ScaleX}, {"scaleY", ScaleY}, {"opacity", Opacity}};
        // "hold" is a known easing without a curve, so it maps to none, and valueAt() then keeps
        // the key's value.
        static const ByName<std::optional<Ease>> easings{{"linear", Ease::Linear}, {"hold", std::nullopt},
                                                         {"in", Ease::In},         {"out", Ease::Out},
                                                         {"smooth", Ease::Smooth}, {"back", Ease::BackOut}};

        SkeletonData::Track track{named(properties, source.at("property"))};
        if (track.property == Opacity) {
            const std::optional<std::size_t> part = named(parts_, source.at("part"));
            if (!part)
                return std::nullopt;
            track.target = *part;
        } else {
            track.target = named(bones_, source.at("bone"));
        }
        for (const json& key : source.at("keys"))
            track.keys.push_back({key.at(0), key.at(1), named(easings, key.at(2))});
        // valueAt() needs both: it reads the first key without asking whether there is one, and
        // searches by time. Two keys at one time pass, and make the value jump there.
        if (track.keys.empty() || !std::ranges::is_sorted(track.keys, {}, &SkeletonData::Key::time))
            throw std::runtime_error("a track has no keys, or has them out of order");
        return track;
    }

    SkeletonData data_;
    ByName<std::size_t> bones_;
    ByName<std::optional<std::size_t>> parts_;
};

/// What `read` makes of a JSON asset; or none, with the file reported.
template <class Read>
auto load(const std::string& file, Read read, PictureSet set = PictureSet::OneX)
    -> std::optional<decltype(read(json{}))> {
    try {
        if (const std::optional<std::string> text = readAsset(file, set))
            return read(parseJsonAsset(*text));
    } catch (const std::exception& error) {
        reportMissing(placeInSet(file, set), error.what());
    }
    return std::nullopt;
}

/// An atlas and its picture come from one set. Only the atlas names its picture, so the 2x set's serves
/// when that set has the picture too; otherwise, or if either is broken, the 1x pair does.
std::optional<Atlas> loadAtlas(const std::string& file) {
    if (setHolding({file}) == PictureSet::TwoX) {
        // Two levels of none come out of load(): the outer for an atlas that failed and was
        // reported, the inner for a pair that does not serve. Both lead to the 1x pair.
        const auto readWhole = [&](const json& source) -> std::optional<Atlas> {
            const std::string picture = source.at("picture").get<std::string>();
            if (setHolding({picture}) == PictureSet::OneX)
                return std::nullopt;
            const PartPlaces regions = regionsOf(source);
            Ref<Texture> texture =
                twoXPictureOfPair(picture, "the regions of its atlas", regions, oneXRegionsOf(file, picture));
            if (!texture)
                return std::nullopt;
            return readAtlas(file, source, regions, std::move(texture), PictureSet::TwoX);
        };
        if (const auto atlas = load(file, readWhole, PictureSet::TwoX); atlas && *atlas)
            return **atlas;
    }
    return load(file, [&](const json& source) {
        // Worked out before the picture is asked for, so that a broken atlas throws without
        // loading it.
        const PartPlaces regions = regionsOf(source);
        return readAtlas(
            file, source, regions,
            textureCache().get(source.at("picture").get<std::string>(), PictureSet::OneX)->texture,
            PictureSet::OneX);
    });
}

} // namespace

float SkeletonData::Track::valueAt(float time) const {
    // Finds the first key later than the time asked for, so the key before it is not later and the
    // division below never meets 0. With linear keys at 0 and 2, time 0.5 passes 0.25 to eased().
    // Before the first key and after the last, their own values hold.
    const auto next = std::ranges::upper_bound(keys, time, {}, &Key::time);
    if (next == keys.begin())
        return next->value;
    const Key& key = *std::prev(next);
    if (next == keys.end() || !key.ease)
        return key.value;
    return std::lerp(key.value, next->value, eased(*key.ease, (time - key.time) / (next->time - key.time)));
}

Ref<const SkeletonData> SkeletonCache::get(const std::string& skeletonFile, const std::string& atlasFile) {
    // Keyed by the skeleton file alone: the atlas named in the first call is the one it keeps.
    Ref<const SkeletonData>& cached = skeletons_[skeletonFile];
    if (!cached) {
        std::optional<SkeletonData> data;
        if (const std::optional<Atlas> atlas = loadAtlas(atlasFile))
            data = load(skeletonFile, [&](const json& source) { return RigReader().read(source, *atlas); });
        // A failed load is stored too, as a rig without bones, so it is not tried again. The file
        // name is set even then, since figures give it as their content.
        auto loaded = std::make_shared<SkeletonData>(std::move(data).value_or(SkeletonData{}));
        loaded->file = skeletonFile;
        cached = std::move(loaded);
    }
    return cached;
}

} // namespace flockbash
