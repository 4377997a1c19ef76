#pragma once

#include "platform/actions/Easing.h"
#include "platform/render/Caches.h"

#include <optional>

namespace flockbash {

/// A rig and its animations, as docs/skeletons.md describes them.
struct SkeletonData {
    struct BonePose {
        Vec2 position;
        float rotation = 0;
        Vec2 scale{1, 1};
    };
    struct Bone {
        std::optional<std::size_t> parent;
        BonePose setup;
    };
    struct Part {
        std::size_t bone;
        /// In the bone's space.
        Rect box;
        Rect region;
        float opacity;
    };
    struct Key {
        float time;
        float value;
        /// None holds the value until the next key.
        std::optional<Ease> ease;
    };
    enum class Property { X, Y, Rotation, ScaleX, ScaleY, Opacity };
    struct Track {
        Property property;
        /// A part for Opacity, otherwise a bone.
        std::size_t target;
        std::vector<Key> keys;

        float valueAt(float time) const;
    };
    struct Animation {
        std::string name;
        float duration = 0;
        std::vector<Track> tracks;
    };

    std::string file;
    Ref<Texture> texture;
    std::vector<Bone> bones;
    std::vector<Part> parts;
    ByName<Animation> animations;
};

/// Loads each skeleton once. A missing or broken one is reported and comes back without bones.
class SkeletonCache {
public:
    Ref<const SkeletonData> get(const std::string& skeletonFile, const std::string& atlasFile);

private:
    ByName<Ref<const SkeletonData>> skeletons_;
};

SkeletonCache& skeletonCache();

} // namespace flockbash
