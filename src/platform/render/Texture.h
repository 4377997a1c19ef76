#pragma once

#include "platform/Color.h"
#include "platform/Ref.h"
#include "platform/render/Sdl.h"
#include "platform/storage/Assets.h"

#include <span>
#include <string>

namespace flockbash {

/// A picture, top row first, with so many pixels to a design point. It moves to the graphics driver, with
/// its alpha premultiplied, when it is first drawn; so a game that draws nothing needs no driver.
class Texture {
public:
    /// A picture from a set of the assets. One that is missing or broken is reported and comes back empty.
    static Ref<Texture> load(const std::string& file, PictureSet set = PictureSet::OneX);

    /// A clear texture.
    Texture(int width, int height);
    Texture(SdlHandle<SDL_Surface> picture, bool isOpaque, float density = 1);

    /// In pixels.
    int width() const { return width_; }
    int height() const { return height_; }
    /// Pixels a design point.
    float density() const { return density_; }
    bool isOpaque() const { return isOpaque_; }

    /// Overwrites the rows of `width` premultiplied pixels whose top left corner is (x, y).
    void write(SDL_Renderer* renderer, int x, int y, int width, std::span<const Color> pixels);
    SDL_Texture* uploaded(SDL_Renderer* renderer);

private:
    int width_;
    int height_;
    float density_;
    bool isOpaque_;
    SdlHandle<SDL_Surface> picture_;
    SdlHandle<SDL_Texture> handle_;
};

} // namespace flockbash
