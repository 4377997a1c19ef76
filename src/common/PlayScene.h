#pragma once

#include "core/MyMenuItem.h"

namespace flockbash {

/// What every playing screen shares: the pause button, the back key, the pause panel and the way out.
class PlayScene : public Layer {
public:
    /// The pause button and the back key: opens the pause panel, or leaves if no game is on.
    void menuPauseCallback();
    /// Freezes the scene and fades to a new main menu.
    void menuCloseCallback();

    void onKeyReleased(Key key) override;

protected:
    /// Loads the effect sheet, listens for the back key and adds the pause button at z-order 6.
    void initPlayScene();

    /// Whether pausing should leave at once: by default, while the bottom pre-game menu shows.
    virtual bool isBetweenGames() const;
    /// Puts back what the scene changed and drops its own art, before the main menu is built.
    /// The effect sheet and the sheep's picture are dropped for every scene.
    virtual void onLeave() = 0;

    /// Sets isPause and pauses the scene and its descendants four levels deep.
    void pauseGameEffect();

    MyMenuItem* pauseButton = nullptr;
    /// The pause panel is open, or the scene is leaving.
    bool isPause = false;
    bool leavesSilently = false;

private:
    void showPausePanel();
    void menuResumeCallback(Node& panel);
};

} // namespace flockbash
