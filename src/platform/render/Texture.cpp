#include "platform/render/Texture.h"

#include "platform/render/PictureDecoder.h"

#include <SDL.h>

#include <cmath>
#include <sstream>

namespace flockbash {

namespace {

constexpr int pitchOf(int width) { return width * static_cast<int>(sizeof(Color)); }

} // namespace

std::optional<std::string> Texture::whyNotDensityTimes1x(PixelSize twoX, std::optional<PixelSize> oneX,
                                                         float density) {
    if (!oneX)
        return std::nullopt;
    const auto near = [&](int twoXSide, int oneXSide) {
        return std::abs(static_cast<float>(twoXSide) - static_cast<float>(oneXSide) * density) < 1;
    };
    if (near(twoX.width, oneX->width) && near(twoX.height, oneX->height))
        return std::nullopt;
    std::ostringstream why;
    why << "it is " << twoX.width << " x " << twoX.height << " pixels, where " << density
        << " times the 1x one is " << static_cast<float>(oneX->width) * density << " x "
        << static_cast<float>(oneX->height) * density;
    return why.str();
}

Ref<Texture> Texture::load(const std::string& file, PictureSet set, const TwoXCheck& check,
                           std::optional<Relayout> standInLayout) {
    // Each file is read once: the 1x one, in the 2x set, for its size and to stand in.
    PictureFile oneX = readPictureFile(assetPath(file, PictureSet::OneX), file);
    if (set == PictureSet::OneX)
        return queued(std::move(oneX));
    PictureFile twoX = readPictureFile(assetPath(file, set), placeInSet(file, set));
    const float density = densityOf(file, set);
    if (twoX.header.size && check) {
        if (std::optional<std::string> why = check(*twoX.header.size, oneX.header.size, density))
            twoX.header = {.failure = std::move(why)};
    }
    if (const std::optional<PixelSize> size = twoX.header.size) {
        if (standInLayout) {
            standInLayout->size = *size;
            oneX.relayout = std::move(standInLayout);
        }
        return std::make_shared<Texture>(size->width, size->height, density,
                                         pictureDecoder().decode(std::move(twoX), std::move(oneX)));
    }
    reportMissing(twoX.name, *twoX.header.failure + ", so the 1x one stands in");
    Ref<Texture> standIn = queued(std::move(oneX));
    standIn->density_ = density;
    standIn->standsIn_ = true;
    standIn->width_ = static_cast<int>(std::lround(static_cast<float>(standIn->width_) * density));
    standIn->height_ = static_cast<int>(std::lround(static_cast<float>(standIn->height_) * density));
    return standIn;
}

Ref<Texture> Texture::queued(PictureFile picture) {
    const std::optional<PixelSize> size = picture.header.size;
    if (!size) {
        reportMissing(picture.name, *picture.header.failure);
        return std::make_shared<Texture>(0, 0);
    }
    return std::make_shared<Texture>(size->width, size->height, 1,
                                     pictureDecoder().decode(std::move(picture)));
}

Texture::Texture(int width, int height)
    : Texture(SdlHandle<SDL_Surface>(
                  SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32)),
              false) {}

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
    picture_.reset();
    return handle_.get();
}

void Texture::settle() {
    if (!job_)
        return;
    DecodedPicture decoded = pictureDecoder().take(*job_);
    job_.reset();
    picture_ = std::move(decoded.pixels);
    isOpaque_ = decoded.isOpaque;
}

} // namespace flockbash
