/*
 * Starts the game in an SDL window and runs it until the host is told to quit. The loop handles
 * the waiting events first, and shows a frame only when there are none. The pacer decides how many
 * game steps each frame takes, so game speed does not hang on the display. While the window is
 * minimized or hidden, the loop sleeps until an event arrives and no steps run.
 */
#include "desktop/DesktopHost.h"
#include "desktop/Fingers.h"
#include "desktop/FramePacer.h"

#include "core/GameApplication.h"
#include "platform/host/Memory.h"
#include "platform/host/Platform.h"
#include "platform/render/Window.h"
#include "platform/storage/Assets.h"

#include <iostream>
#include <thread>

namespace flockbash {

namespace {

/// The game in a window: its input, its life cycle and its frame loop.
class Desktop {
public:
    explicit Desktop(const std::filesystem::path& assets) : host_(assets, window_->pictureSet()) {
        game_->launch();
    }

    void run() {
        while (!host_.hasQuit()) {
            SDL_Event event;
            // In the background this blocks until something happens, so the game uses no processor
            // time for frames.
            if (isInBackground_ ? SDL_WaitEvent(&event) : SDL_PollEvent(&event))
                handle(event);
            else
                showNextFrame();
        }
    }

private:
    void showNextFrame() {
        const int steps = pacer_.stepsDue(FramePacer::Clock::now());
        if (steps == 0) {
            std::this_thread::sleep_until(pacer_.nextStep());
            return;
        }
        // After a delay several steps share one drawing: with three due, the game moves on three
        // times and only the last state is shown.
        for (int step = 0; step < steps; ++step)
            director().step();
        director().draw(window_->canvas());
        window_->present();
    }

    void handle(const SDL_Event& event) {
        if (event.type == SDL_QUIT)
            host_.quit();
        else if (event.type == SDL_WINDOWEVENT)
            handleWindowEvent(event.window.event);
        else if (event.type == SDL_KEYUP && event.key.keysym.sym == SDLK_ESCAPE)
            director().input().keyReleased(Key::Back);
        else
            fingers_.handle(event, window_->size());
    }

    void handleWindowEvent(int what) {
        const bool goesAway = what == SDL_WINDOWEVENT_MINIMIZED || what == SDL_WINDOWEVENT_HIDDEN;
        const bool comesBack = what == SDL_WINDOWEVENT_RESTORED || what == SDL_WINDOWEVENT_MAXIMIZED ||
                               what == SDL_WINDOWEVENT_SHOWN;
        // Hiding and minimizing may both be reported for one departure; the flag lets only the
        // first through, and likewise on the way back.
        if (goesAway && !isInBackground_) {
            isInBackground_ = true;
            fingers_.cancelAll();
            game_->enterBackground();
        } else if (comesBack && isInBackground_) {
            isInBackground_ = false;
            // A fresh pacer starts counting from now. The old one would take the whole absence for
            // lateness and rush through catch-up steps.
            pacer_ = FramePacer(FramePacer::Clock::now());
            game_->enterForeground();
        }
    }

    // The order of these members matters: the host is built with the window's picture set, and the
    // platform with the host. They are destroyed in reverse, the game before what it runs on.
    std::unique_ptr<Window> window_ = Window::onDisplay("FlockBash");
    DesktopHost host_;
    Platform platform_{host_};
    std::unique_ptr<GameApplication> game_ = GameApplication::start();
    Fingers fingers_;
    FramePacer pacer_{FramePacer::Clock::now()};
    bool isInBackground_ = false;
};

} // namespace

} // namespace flockbash

int main() {
    flockbash::returnLargeBlocksWhenFreed();
    // Hints go in before the window exists. The first stops SDL from making mouse events out of
    // touches; the second lets the click that focuses the window reach the game too.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    int status = EXIT_SUCCESS;
    try {
        // The Desktop is a temporary, so its window is gone before SDL_Quit(), even when run()
        // throws.
        flockbash::Desktop(flockbash::assetsBesideProgram()).run();
    } catch (const std::exception& error) {
        std::cerr << "flockbash: " << error.what() << '\n';
        status = EXIT_FAILURE;
    }
    SDL_Quit();
    return status;
}
