#include "platform/render/Window.h"

#include <SDL.h>
#include <SDL_image.h>

#include <array>
#include <optional>
#include <stdexcept>
#include <string_view>

namespace flockbash {

namespace {

// Every surface has them, in this order.
constexpr std::array<std::pair<SDL_GLattr, int>, 6> surfaceAttributes{{{SDL_GL_RED_SIZE, 8},
                                                                       {SDL_GL_GREEN_SIZE, 8},
                                                                       {SDL_GL_BLUE_SIZE, 8},
                                                                       {SDL_GL_ALPHA_SIZE, 8},
                                                                       {SDL_GL_DEPTH_SIZE, 24},
                                                                       {SDL_GL_STENCIL_SIZE, 8}}};

[[noreturn]] void fail(const std::string& what) { throw std::runtime_error(what + ": " + SDL_GetError()); }

/// Pixels a point of the screen area, as large as it fits in a window of that size.
float pixelsPerPoint(Size window) {
    return std::min(window.width / screenSize.width, window.height / screenSize.height);
}

/// The room that the display has for a window, title bar aside; none if it does not say.
std::optional<Size> roomOnDisplay() {
    constexpr int titleBarRoom = 48;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0)
        return std::nullopt;
    return Size{usable.w, usable.h - titleBarRoom};
}

Size outputSize(SDL_Renderer* renderer) {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    return {width, height};
}

} // namespace

PictureSet pictureSetFor(Size largestWindow, Size drawable) {
    constexpr float mostForOneX = 1.25f;
    return std::max(pixelsPerPoint(largestWindow), pixelsPerPoint(drawable)) > mostForOneX ? PictureSet::TwoX
                                                                                           : PictureSet::OneX;
}

Window::Video::Video(bool isOffScreen) {
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    if (SDL_VideoInit(isOffScreen ? "offscreen" : nullptr) != 0)
        fail("cannot open the display");
    // With no display SDL falls back on one that nobody can see.
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    if (!isOffScreen && !SDL_getenv("SDL_VIDEODRIVER") && (driver == "offscreen" || driver == "dummy")) {
        SDL_VideoQuit();
        throw std::runtime_error("there is no display to open a window on");
    }
}

Window::Video::~Video() { SDL_VideoQuit(); }

std::unique_ptr<Window> Window::onDisplay(const std::string& title) {
    return std::make_unique<Window>(title, false, 1);
}
std::unique_ptr<Window> Window::offScreen(float scale) { return std::make_unique<Window>("", true, scale); }

Window::Window(const std::string& title, bool isOffScreen, float scale) : video_(isOffScreen) {
    for (const auto& [attribute, bits] : surfaceAttributes)
        SDL_GL_SetAttribute(attribute, bits);

    const std::optional<Size> room = isOffScreen ? std::nullopt : roomOnDisplay();
    const float shown = isOffScreen ? scale : std::min(1.0f, room ? pixelsPerPoint(*room) : 1);
    const Uint32 flags = isOffScreen ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    window_.reset(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   static_cast<int>(screenSize.width * shown),
                                   static_cast<int>(screenSize.height * shown), flags));
    if (!window_)
        fail("cannot open a window");
    renderer_.reset(SDL_CreateRenderer(
        window_.get(), -1, SDL_RENDERER_ACCELERATED | (isOffScreen ? 0 : SDL_RENDERER_PRESENTVSYNC)));
    if (!renderer_)
        fail("cannot start OpenGL");
    canvas_ = std::make_unique<Canvas>(renderer_.get());
    if (!canvas_->isSupported())
        fail("the graphics driver cannot blend as the game needs");
    const Size drawable = outputSize(renderer_.get());
    pictureSet_ = pictureSetFor(room.value_or(drawable), drawable);
}

Size Window::size() const {
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window_.get(), &width, &height);
    return {width, height};
}

void Window::present() { SDL_RenderPresent(renderer_.get()); }

Color Window::colorAt(Vec2 point) {
    const Size output = outputSize(renderer_.get());
    const Vec2 stretch{output.width / screenSize.width, output.height / screenSize.height};
    const SDL_Rect onePixel{static_cast<int>(point.x * stretch.x),
                            static_cast<int>((screenSize.height - point.y) * stretch.y - 1), 1, 1};
    Color pixel;
    SDL_RenderReadPixels(renderer_.get(), &onePixel, SDL_PIXELFORMAT_RGBA32, &pixel, sizeof pixel);
    return pixel.withAlpha(255);
}

void Window::save(const std::filesystem::path& file) {
    const Size output = outputSize(renderer_.get());
    const SdlHandle<SDL_Surface> shot(SDL_CreateRGBSurfaceWithFormat(
        0, static_cast<int>(output.width), static_cast<int>(output.height), 24, SDL_PIXELFORMAT_RGB24));
    if (!shot ||
        SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_RGB24, shot->pixels, shot->pitch) !=
            0 ||
        IMG_SavePNG(shot.get(), file.c_str()) != 0)
        fail("cannot write " + file.string());
}

} // namespace flockbash
