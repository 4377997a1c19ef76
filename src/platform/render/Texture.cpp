/*
 * Builds textures from asset pictures and carries their pixels from the decoder to the graphics
 * driver. When the header gives a size, loading only queues the decoding and the texture starts
 * with a job; settle() trades that job for a surface, and uploaded() trades the surface for a
 * driver texture. Whatever needs the pixels calls settle() first. When a 2x picture fails at load
 * time, the 1x one is loaded instead and takes on the 2x size and density.
 */
#include "platform/render/Texture.h"

#include "platform/render/PictureDecoder.h"

#include <SDL.h>

#include <cmath>

namespace flockbash {

namespace {

constexpr int pitchOf(int width) { return width * static_cast<int>(sizeof(Color)); }

} // namespace

Ref<Texture> Texture::load(const std::string& file, PictureSet set) {
    const std::filesystem::path path = assetPath(file, set);
    const PictureHeader header = readPictureHeader(path);
    std::optional<std::string> failure = header.failure;
    if (header.size) {
        std::optional<PictureFile> standIn;
        if (set == PictureSet::TwoX)
            standIn = PictureFile{assetPath(file, PictureSet::OneX), file};
        return std::make_shared<Texture>(
            header.size->width, header.size->height, densityOf(file, set),
            pictureDecoder().decode({path, placeInSet(file, set)}, *header.size, standIn));
    }
    // Only decoding tells the size of a picture of another kind.
    if (!failure) {
        // Decoded at once on the calling thread, because the texture's size has to come from the
        // surface itself.
        DecodedPicture decoded = decodePicture(path);
        if (decoded.pixels)
            return std::make_shared<Texture>(std::move(decoded.pixels), decoded.isOpaque,
                                             densityOf(file, set));
        failure = decoded.failure;
    }
    // The 1x set ends here, so the load() of the 1x picture below goes only one level deep. If
    // that one fails too, its size of 0 by 0 stays 0 when scaled.
    if (set == PictureSet::OneX) {
        reportMissing(file, *failure);
        return std::make_shared<Texture>(0, 0);
    }
    reportMissing(placeInSet(file, set), *failure + ", so the 1x one stands in");
    // Every 2x picture is its density times the 1x one, so that the 2x set's regions fit.
    Ref<Texture> standIn = load(file, PictureSet::OneX);
    // Set first, since both sizes are multiplied by it: a 1x width of 101 at density 1.5 is 151.5,
    // rounded to 152. The pixels themselves are not resized.
    standIn->density_ = densityOf(file, set);
    standIn->width_ = static_cast<int>(std::lround(static_cast<float>(standIn->width_) * standIn->density_));
    standIn->height_ =
        static_cast<int>(std::lround(static_cast<float>(standIn->height_) * standIn->density_));
    return standIn;
}

Texture::Texture(int width, int height)
    : Texture(SdlHandle<SDL_Surface>(
                  SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32)),
              false) {}

// `picture` must not be null. width_ and height_ are declared before picture_, so they are read
// before the surface is moved away.
Texture::Texture(SdlHandle<SDL_Surface> picture, bool isOpaque, float density)
    : width_(picture->w), height_(picture->h), density_(density), isOpaque_(isOpaque),
      picture_(std::move(picture)) {}

Texture::Texture(int width, int height, float density, Ref<PictureJob> pixels)
    : width_(width), height_(height), density_(density), job_(std::move(pixels)) {}

Texture::~Texture() = default;

bool Texture::hasPixels() {
    settle();
    return picture_ || handle_;
}

bool Texture::isOpaque() {
    settle();
    return isOpaque_;
}

const SDL_Surface* Texture::pixels() {
    settle();
    return picture_.get();
}

void Texture::write(SDL_Renderer* renderer, int x, int y, int width, std::span<const Color> pixels) {
    // The number of rows follows from the span: 600 pixels at a width of 200 are 3 rows. `width`
    // must not be 0.
    const SDL_Rect area{x, y, width, static_cast<int>(pixels.size()) / width};
    SDL_UpdateTexture(uploaded(renderer), &area, pixels.data(), pitchOf(width));
}

SDL_Texture* Texture::uploaded(SDL_Renderer* renderer) {
    settle();
    if (!picture_)
        return handle_.get();
    // A picture that stands in for a larger one is stretched over its size.
    handle_.reset(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, picture_->w,
                                    picture_->h));
    SDL_UpdateTexture(handle_.get(), nullptr, picture_->pixels, picture_->pitch);
    SDL_SetTextureScaleMode(handle_.get(), SDL_ScaleModeLinear);
    // With the surface gone, later calls return handle_ straight away and pixels() returns null.
    picture_.reset();
    return handle_.get();
}

void Texture::settle() {
    if (!job_)
        return;
    DecodedPicture decoded = pictureDecoder().take(*job_);
    // Dropping the job makes sure that it is taken only once.
    job_.reset();
    picture_ = std::move(decoded.pixels);
    isOpaque_ = decoded.isOpaque;
}

} // namespace flockbash
