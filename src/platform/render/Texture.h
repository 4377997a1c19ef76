#pragma once

#include "platform/Color.h"
#include "platform/Ref.h"
#include "platform/render/Sdl.h"
#include "platform/storage/Assets.h"

#include <span>
#include <string>

namespace flockbash {

struct PictureJob;

/// A picture, top row first, with so many pixels to a design point. Its size is known at once; its pixels
/// are decoded in the background, and move to the graphics driver, with their alpha premultiplied, when it
/// is first drawn; so a game that draws nothing needs no driver.
class Texture {
public:
    /// A picture from a set of the assets. One that is missing or broken is reported and draws nothing; in
    /// the 2x set, the 1x picture of that name stands in, stretched to the 2x size.
    static Ref<Texture> load(const std::string& file, PictureSet set = PictureSet::OneX);

    /// A clear texture.
    Texture(int width, int height);
    /// `picture` is premultiplied, unless it is opaque.
    Texture(SdlHandle<SDL_Surface> picture, bool isOpaque, float density = 1);
    /// Of `width` by `height` pixels, whose pixels are on their way.
    Texture(int width, int height, float density, Ref<PictureJob> pixels);
    ~Texture();

    /// In pixels.
    int width() const { return width_; }
    int height() const { return height_; }
    /// Pixels a design point.
    float density() const { return density_; }

    // These wait for the pixels if they are still being decoded.

    /// False for a picture that could not be read.
    bool hasPixels();
    bool isOpaque();
    /// Until they are uploaded.
    const SDL_Surface* pixels();
    /// Overwrites the rows of `width` premultiplied pixels whose top left corner is (x, y).
    void write(SDL_Renderer* renderer, int x, int y, int width, std::span<const Color> pixels);
    SDL_Texture* uploaded(SDL_Renderer* renderer);

private:
    void settle();

    int width_;
    int height_;
    float density_;
    bool isOpaque_ = false;
    Ref<PictureJob> job_;
    SdlHandle<SDL_Surface> picture_;
    SdlHandle<SDL_Texture> handle_;
};

} // namespace flockbash
