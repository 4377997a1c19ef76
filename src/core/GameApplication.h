#pragma once

#include <memory>

namespace flockbash {

/// The game as its host sees it: launched once, then sent to the background and back.
class GameApplication {
public:
    /// The start hook. The host calls it once, after making its Platform.
    static std::unique_ptr<GameApplication> start();
    ~GameApplication();

    /// The drawing surface is ready: shows the first screen.
    void launch();
    void enterBackground();
    void enterForeground();
};

} // namespace flockbash
