/*
 * Passes the host's calls on to the director and the music, which stop together in the background
 * and resume together.
 */
#include "core/GameApplication.h"

#include "core/Screens.h"
#include "core/Util.h"
#include "platform/host/Host.h"
#include "platform/scene/Director.h"

namespace flockbash {

std::unique_ptr<GameApplication> GameApplication::start() {
    host().log("main", "GameApplication::start");
    return std::make_unique<GameApplication>();
}

// The player is static and would otherwise outlive the application object.
GameApplication::~GameApplication() { Util::s_player.reset(); }

void GameApplication::launch() { director().runScene(screens::logo()); }

void GameApplication::enterBackground() {
    director().stopAnimation();
    Util::pauseBackgroundMusic();
}

void GameApplication::enterForeground() {
    director().startAnimation();
    Util::resumeBackgroundMusic();
}

} // namespace flockbash
