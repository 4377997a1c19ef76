#pragma once

#include "platform/Color.h"
#include "platform/Ref.h"
#include "platform/render/PictureFile.h"
#include "platform/render/Sdl.h"
#include "platform/storage/Assets.h"

#include <functional>
#include <optional>
#include <span>
#include <string>

namespace flockbash {

struct PictureJob;

/// A picture, top row first, with so many pixels to a design point. Its size is known at once; its pixels
/// are decoded in the background, and move to the graphics driver, with their alpha premultiplied, when it
/// is first drawn; so a game that draws nothing needs no driver.
class Texture {
public:
    /// Why a 2x picture of that size is not what its 1x one (of that size, where it could be read) and
    /// its density make it; nothing when it is.
    using TwoXCheck = std::function<std::optional<std::string>(PixelSize twoX, std::optional<PixelSize> oneX,
                                                               float density)>;
    /// For a picture drawn whole: its density times the 1x one, to a pixel.
    static std::optional<std::string> whyNotDensityTimes1x(PixelSize twoX, std::optional<PixelSize> oneX,
                                                           float density);

    /// A picture from a set of the assets. One that is missing or broken is reported and draws nothing; in
    /// the 2x set, so is one that fails `check`, and the 1x picture of that name stands in, stretched to
    /// its density times its own size. One that fails only once decoded has the 1x one stand in at its
    /// size, laid out as `standInLayout` says, if it says.
    static Ref<Texture> load(const std::string& file, PictureSet set = PictureSet::OneX,
                             const TwoXCheck& check = {},
                             std::optional<Relayout> standInLayout = std::nullopt);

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
    /// Whether the 1x picture stands in for a 2x one that could not be had.
    bool standsIn() const { return standsIn_; }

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
    /// A 1x picture of its header's size, its pixels on their way; or one that cannot be drawn, reported.
    static Ref<Texture> queued(PictureFile picture);
    void settle();

    int width_;
    int height_;
    float density_;
    bool isOpaque_ = false;
    bool standsIn_ = false;
    Ref<PictureJob> job_;
    SdlHandle<SDL_Surface> picture_;
    SdlHandle<SDL_Texture> handle_;
};

} // namespace flockbash
