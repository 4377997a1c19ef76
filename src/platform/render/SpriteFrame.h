#pragma once

#include "platform/Geometry.h"
#include "platform/Ref.h"
#include "platform/render/Texture.h"

#include <optional>
#include <string>
#include <vector>

namespace flockbash {

/// A named part of a texture, which it keeps alive.
struct SpriteFrame {
    std::string name;
    Ref<Texture> texture;
    /// In pixels, with its origin at the top left of the picture, measured from the texture's top left.
    Rect region;

    /// In design points.
    Size size() const { return {region.size.width / density(), region.size.height / density()}; }
    float density() const { return texture->density(); }
};

/// Why `region` cannot be a part of `picture`, or nothing when it can: it must have a width and a height
/// and lie within the picture. A picture of no pixels, which could not be read and has been reported, takes
/// any region of that shape.
std::optional<std::string> whyNotWithin(const Rect& region, const Texture& picture);

struct FrameAnimation {
    std::vector<Ref<const SpriteFrame>> frames;
    float secondsPerFrame = 0;
};

} // namespace flockbash
