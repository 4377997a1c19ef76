#include "platform/render/Texture.h"

#include <SDL_image.h>

namespace flockbash {

namespace {

constexpr int pitchOf(int width) { return width * static_cast<int>(sizeof(Color)); }

} // namespace

Ref<Texture> Texture::load(const std::string& file, PictureSet set) {
    const std::filesystem::path path = assetPath(file, set);
    if (const std::optional<std::string> reason = whyUnreadable(path)) {
        reportMissing(placeInSet(file, set), *reason);
        return std::make_shared<Texture>(0, 0);
    }
    const SdlHandle<SDL_Surface> loaded(IMG_Load(path.c_str()));
    SdlHandle<SDL_Surface> picture(loaded ? SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0)
                                          : nullptr);
    if (!picture) {
        reportMissing(placeInSet(file, set), std::string("it is not a picture: ") + SDL_GetError());
        return std::make_shared<Texture>(0, 0);
    }
    const bool isOpaque = loaded->format->BytesPerPixel == 3;
    return std::make_shared<Texture>(std::move(picture), isOpaque, densityOf(file, set));
}

Texture::Texture(int width, int height)
    : Texture(SdlHandle<SDL_Surface>(
                  SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32)),
              false) {}

Texture::Texture(SdlHandle<SDL_Surface> picture, bool isOpaque, float density)
    : width_(picture->w), height_(picture->h), density_(density), isOpaque_(isOpaque),
      picture_(std::move(picture)) {}

void Texture::write(SDL_Renderer* renderer, int x, int y, int width, std::span<const Color> pixels) {
    const SDL_Rect area{x, y, width, static_cast<int>(pixels.size()) / width};
    SDL_UpdateTexture(uploaded(renderer), &area, pixels.data(), pitchOf(width));
}

SDL_Texture* Texture::uploaded(SDL_Renderer* renderer) {
    if (!picture_)
        return handle_.get();
    if (!isOpaque_) {
        for (Color& pixel :
             std::span(static_cast<Color*>(picture_->pixels), static_cast<std::size_t>(width_ * height_)))
            pixel = pixel.premultiplied();
    }
    handle_.reset(
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width_, height_));
    SDL_UpdateTexture(handle_.get(), nullptr, picture_->pixels, pitchOf(width_));
    SDL_SetTextureScaleMode(handle_.get(), SDL_ScaleModeLinear);
    picture_.reset();
    return handle_.get();
}

} // namespace flockbash
