/*
 * Opens a window, or a hidden one off screen, with its renderer and canvas, picks the picture set
 * that suits its pixels, and reads back what was drawn as a colour or a PNG. The constructor's
 * order matters: video driver, GL attributes, window, renderer, canvas, then the drawable's size,
 * which decides the picture set. Members are destroyed in reverse, so the renderer goes before its
 * window and SDL's video shuts down last. Saving goes from the renderer to a surface, to PNG bytes
 * in memory, to the file.
 */
#include "platform/render/Window.h"
#include "platform/storage/Files.h"

#include "platform/render/PictureDecoder.h"

#include <SDL.h>
#include <SDL_image.h>
#include <array>
#include <cstring>
#include <limits>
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

// Reads SDL's last error, so it has to be called before another SDL call can replace that message.
[[noreturn]] void fail(const std::string& what) { throw std::runtime_error(what + ": " + SDL_GetError()); }

/// Pixels a point of the screen area, as large as it fits in a window of that size.
float pixelsPerPoint(Size window) {
    // The tighter side decides: if the screen area were 400 by 300, a window of 800 by 450 would
    // give 2 and 1.5, hence 1.5.
    return std::min(window.width / screenSize.width, window.height / screenSize.height);
}

/// The room that the display has for a window, title bar aside; none if it does not say.
std::optional<Size> roomOnDisplay() {
    constexpr int titleBarRoom = 48;
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0)
        return std::nullopt;
    // SDL sizes a window without its title bar, so the bar's height has to come off the usable
    // area.
    return Size{usable.w, usable.h - titleBarRoom};
}

/// Whole pixels for a length of the window.
int pixelsFor(float length) {
    // What the window shows is drawn into a texture, which may be no larger than a picture. The driver
    // might take more, at a cost of gigabytes.
    if (!(length < static_cast<float>(largestPictureSide + 1)))
        throw std::runtime_error("cannot open a window: Window is too large.");
    // NaN has been turned away too, because the comparison above is negated. A length of 8192.9
    // passes and becomes 8192; 8193 throws.
    return static_cast<int>(length);
}

Size outputSize(SDL_Renderer* renderer) {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    return {width, height};
}

/// A picture as a PNG file's bytes, encoded in memory so that nothing reaches the file unchecked.
std::optional<std::string> pngOf(SDL_Surface& picture) {
    struct Memory {
        std::string bytes;
        // Where the next write goes, which after a seek need not be the end of `bytes`.
        std::size_t at = 0;
    } memory;
    // SDL_AllocRW gives a bare stream, so its callbacks are filled in below before it is used.
    // `memory` is declared first and so outlives the stream that points to it.
    const std::unique_ptr<SDL_RWops, void (*)(SDL_RWops*)> stream(SDL_AllocRW(), SDL_FreeRW);
    if (!stream)
        return std::nullopt;
    stream->type = SDL_RWOPS_UNKNOWN;
    stream->hidden.unknown.data1 = &memory;
    stream->size = [](SDL_RWops* self) -> Sint64 {
        return static_cast<Sint64>(static_cast<Memory*>(self->hidden.unknown.data1)->bytes.size());
    };
    stream->seek = [](SDL_RWops* self, Sint64 offset, int whence) -> Sint64 {
        Memory& into = *static_cast<Memory*>(self->hidden.unknown.data1);
        const Sint64 from = whence == RW_SEEK_SET   ? 0
                            : whence == RW_SEEK_CUR ? static_cast<Sint64>(into.at)
                                                    : static_cast<Sint64>(into.bytes.size());
        // SDL_SetError returns -1, which is how a seek reports failure. Seeking past the end is
        // allowed; a later write fills the gap with zeros.
        if (from + offset < 0)
            return SDL_SetError("cannot seek before the start");
        into.at = static_cast<std::size_t>(from + offset);
        return from + offset;
    };
    stream->read = [](SDL_RWops* /*self*/, void* /*bytes*/, std::size_t /*size*/, std::size_t /*count*/) {
        SDL_SetError("the stream is only written");
        return std::size_t{0};
    };
    stream->write = [](SDL_RWops* self, const void* bytes, std::size_t size, std::size_t count) {
        Memory& into = *static_cast<Memory*>(self->hidden.unknown.data1);
        const std::size_t length = size * count;
        // Grows only when the write passes the end: with 8 bytes held and `at` at 6, writing 4
        // overwrites two and extends the string to 10.
        if (into.bytes.size() < into.at + length)
            into.bytes.resize(into.at + length);
        std::memcpy(into.bytes.data() + into.at, bytes, length);
        into.at += length;
        return count;
    };
    stream->close = [](SDL_RWops* /*self*/) { return 0; };
    // The last argument, 0, tells SDL_image not to close the stream, which the unique_ptr frees.
    if (IMG_SavePNG_RW(&picture, stream.get(), 0) != 0)
        return std::nullopt;
    return std::move(memory.bytes);
}

} // namespace

PictureSet pictureSetFor(Size largestWindow, Size drawable) {
    constexpr float mostForOneX = 1.25f;
    // Exactly 1.25 still takes the 1x set. Taking the larger of the two lets a window that opens
    // at 1 pixel a point, on a display with room for 1.5, have the 2x set ready for when it is
    // enlarged.
    return std::max(pixelsPerPoint(largestWindow), pixelsPerPoint(drawable)) > mostForOneX ? PictureSet::TwoX
                                                                                           : PictureSet::OneX;
}

Window::Video::Video(bool isOffScreen) {
    // SDL reads this hint when it creates a renderer, so it has to be set before then.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    if (SDL_VideoInit(isOffScreen ? "offscreen" : nullptr) != 0)
        fail("cannot open the display");
    // With no display SDL falls back on one that nobody can see.
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    // A driver named in SDL_VIDEODRIVER was asked for, so it is accepted even if it shows nothing.
    if (!isOffScreen && !SDL_getenv("SDL_VIDEODRIVER") && (driver == "offscreen" || driver == "dummy")) {
        // The destructor does not run when the constructor throws, so video is shut down here.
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
    // SDL applies these to windows created afterwards, so they come before SDL_CreateWindow.
    for (const auto& [attribute, bits] : surfaceAttributes)
        SDL_GL_SetAttribute(attribute, bits);

    const std::optional<Size> room = isOffScreen ? std::nullopt : roomOnDisplay();
    // On a display the window shrinks to fit but does not open enlarged: room for 0.8 pixels a
    // point gives 0.8, room for 1.5 gives 1, and an unknown room counts as 1.
    const float shown = isOffScreen ? scale : std::min(1.0f, room ? pixelsPerPoint(*room) : 1);
    const Uint32 flags = isOffScreen ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    window_.reset(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   pixelsFor(screenSize.width * shown), pixelsFor(screenSize.height * shown),
                                   flags));
    if (!window_)
        fail("cannot open a window");
    // Off screen there is no vsync, so that drawing is not held to a display's refresh rate.
    renderer_.reset(SDL_CreateRenderer(
        window_.get(), -1, SDL_RENDERER_ACCELERATED | (isOffScreen ? 0 : SDL_RENDERER_PRESENTVSYNC)));
    if (!renderer_)
        fail("cannot start OpenGL");
    canvas_ = std::make_unique<Canvas>(renderer_.get());
    if (!canvas_->isSupported())
        fail("the graphics driver cannot blend as the game needs");
    const Size drawable = outputSize(renderer_.get());
    // Without a known room, as off screen, the drawable alone decides.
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
    // Design points count y upwards and SDL counts rows downwards. At 2 pixels a point and a
    // height of 300, y = 0 gives 300 * 2 - 1 = 599, the bottom row.
    const SDL_Rect onePixel{static_cast<int>(point.x * stretch.x),
                            static_cast<int>((screenSize.height - point.y) * stretch.y - 1), 1, 1};
    Color pixel;
    // Reading back makes SDL send its batched drawing and wait for the result, which
    // waitUntilDrawn() relies on.
    SDL_RenderReadPixels(renderer_.get(), &onePixel, SDL_PIXELFORMAT_RGBA32, &pixel, sizeof pixel);
    return pixel.withAlpha(255);
}

void Window::save(const std::filesystem::path& file) {
    const Size output = outputSize(renderer_.get());
    const SdlHandle<SDL_Surface> shot(SDL_CreateRGBSurfaceWithFormat(
        0, static_cast<int>(output.width), static_cast<int>(output.height), 24, SDL_PIXELFORMAT_RGB24));
    if (!shot ||
        SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_RGB24, shot->pixels, shot->pitch) != 0)
        fail("cannot write " + file.string());
    const std::optional<std::string> png = pngOf(*shot);
    if (!png)
        fail("cannot write " + file.string());
    // The problem comes from the file system, not SDL, so it is thrown here with its own text
    // instead of through fail().
    if (const std::optional<std::string> problem = writeWholeFile(file, *png))
        throw std::runtime_error("cannot write " + file.string() + ": " + *problem);
}

} // namespace flockbash
