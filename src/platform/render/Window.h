#pragma once

#include "platform/render/Canvas.h"
#include "platform/storage/Assets.h"

#include <filesystem>
#include <memory>
#include <string>

namespace flockbash {

/// The pictures for a window, chosen when it opens: the 2x set if the largest window that the display
/// holds, or the drawable of the window opened, has more than 1.25 pixels a design point; otherwise 1x.
/// Both sizes are in pixels, the first as the display counts them.
PictureSet pictureSetFor(Size largestWindow, Size drawable);

/// A drawing surface and its canvas. It must outlive every texture that was drawn on it.
/// Opening one throws std::runtime_error, with the reason, when there is nothing to draw on.
class Window {
public:
    /// Resizable, and as large as the screen area or the largest such shape that fits the display.
    static std::unique_ptr<Window> onDisplay(const std::string& title);
    /// The screen area at `scale` pixels a point. Needs no display.
    static std::unique_ptr<Window> offScreen(float scale = 1);

    /// `scale` is that of an off-screen window.
    Window(const std::string& title, bool isOffScreen, float scale);

    Canvas& canvas() { return *canvas_; }
    /// In the units of the mouse's coordinates.
    Size size() const;
    /// What it picked when it opened. It keeps it, however large it is made later.
    PictureSet pictureSet() const { return pictureSet_; }

    void present();
    /// What has been drawn at a point of an off-screen window, in design points.
    Color colorAt(Vec2 point);
    /// Returns when the driver has really drawn everything it was given.
    void waitUntilDrawn() { colorAt({}); }
    /// Writes what has been drawn as a PNG, whole or not at all. Throws if it cannot, and then whatever
    /// file was there is as it was. Anything but a regular file in its place is refused.
    void save(const std::filesystem::path& file);

private:
    struct Video {
        explicit Video(bool isOffScreen);
        ~Video();
    } video_;
    SdlHandle<SDL_Window> window_;
    SdlHandle<SDL_Renderer> renderer_;
    std::unique_ptr<Canvas> canvas_;
    PictureSet pictureSet_ = PictureSet::OneX;
};

} // namespace flockbash
