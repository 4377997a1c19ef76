#pragma once

#include "platform/render/Canvas.h"

#include <filesystem>
#include <memory>
#include <string>

namespace flockbash {

/// A drawing surface and its canvas. It must outlive every texture that was drawn on it.
/// Opening one throws std::runtime_error, with the reason, when there is nothing to draw on.
class Window {
public:
    /// Resizable, and as large as the screen area or the largest such shape that fits the display.
    static std::unique_ptr<Window> onDisplay(const std::string& title);
    /// As large as the screen area. Needs no display.
    static std::unique_ptr<Window> offScreen();

    Window(const std::string& title, bool isOffScreen);

    Canvas& canvas() { return *canvas_; }
    /// In the units of the mouse's coordinates.
    Size size() const;

    void present();
    /// What has been drawn at a point of an off-screen window.
    Color colorAt(Vec2 point);
    /// Returns when the driver has really drawn everything it was given.
    void waitUntilDrawn() { colorAt({}); }
    /// Writes what has been drawn as a PNG. Throws if it cannot.
    void save(const std::filesystem::path& file);

private:
    struct Video {
        explicit Video(bool isOffScreen);
        ~Video();
    } video_;
    SdlHandle<SDL_Window> window_;
    SdlHandle<SDL_Renderer> renderer_;
    std::unique_ptr<Canvas> canvas_;
};

} // namespace flockbash
