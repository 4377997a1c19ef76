#pragma once

#include "platform/Geometry.h"
#include "platform/Ref.h"
#include "platform/render/Texture.h"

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

struct FrameAnimation {
    std::vector<Ref<const SpriteFrame>> frames;
    float secondsPerFrame = 0;
};

} // namespace flockbash
