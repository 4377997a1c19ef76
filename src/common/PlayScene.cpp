/*
 * Handles pausing, resuming and leaving for a game scene. The back key and the centre button both
 * lead to menuPauseCallback, which opens a panel during a game but leaves at once between games.
 * isPause and the shared scheduler are set together on pause and resume, while leaving restarts
 * the scheduler and freezes the scene's own nodes instead.
 */
#include "common/PlayScene.h"

#include "common/Effects.h"
#include "common/Panels.h"
#include "common/PreGame.h"
#include "core/Screens.h"
#include "platform/actions/Scheduler.h"
#include "platform/render/Caches.h"

namespace flockbash {

namespace {

constexpr int frozenLevels = 4;

// Pauses the node and its descendants down to the given depth. Starting with 4, it reaches the
// scene and four generations below it; deeper nodes are not paused.
void pauseDownTo(int levels, Node& node) {
    if (levels > 0) {
        for (const Ref<Node>& child : node.children())
            pauseDownTo(levels - 1, *child);
    }
    node.pause();
}

} // namespace

void PlayScene::initPlayScene() {
    loadEffectSheet();
    listenForKeys();
    pauseButton = add(Menu::create(), 6)
                      ->add(MyMenuItem::create("img_close.png", [this] { menuPauseCallback(); }),
                            {.at = screenCentre, .scale = 1.1f});
}

// The bottom half's menu decides alone: while only the top half is back in its menu, the game
// still counts as running.
bool PlayScene::isBetweenGames() const { return childByTag(preGameMenuTag(Half::Bottom)) != nullptr; }

void PlayScene::onKeyReleased(Key key) {
    // closeTopPopup acts as well as answers, so it must stay last: it is tried only when nothing
    // else holds the key, and a popup it closes uses up the press.
    if (key == Key::Back && !isPause && !util().isDialogOpen && !util().closeTopPopup())
        menuPauseCallback();
}

void PlayScene::menuPauseCallback() {
    isPause = true;
    if (isBetweenGames()) {
        menuCloseCallback();
        return;
    }
    showPausePanel();
    Util::pauseAllMusic();
    scheduler().pauseAll();
    Util::playEffect("snd_confirm.mp3");
}

void PlayScene::showPausePanel() {
    Node* panel = addDimLayer(*this, 20);
    Menu* menu =
        panel->add(NineSlice::create("box_title.png", {300, 150}), {.at = screenCentre})->add(Menu::create());
    menu->add(MyMenuItem::create("img_game_return.png", [this, panel] { menuResumeCallback(*panel); }),
              {.at = {80, 75}});
    menu->add(MyMenuItem::create("img_game_close.png", [this] { menuCloseCallback(); }), {.at = {220, 75}});
}

void PlayScene::menuResumeCallback(Node& panel) {
    panel.removeFromParent();
    isPause = false;
    Util::resumeAllMusic();
    scheduler().resumeAll();
    Util::playEffect("snd_cancel.mp3");
}

void PlayScene::menuCloseCallback() {
    // The pause panel may have stopped the scheduler, which the next screen needs running.
    scheduler().resumeAll();
    util().stopAllMusic();
    pauseGameEffect();
    onLeave();
    dropEffectSheet();
    textureCache().remove("sheep_back.png");
    screens::changeTo(screens::mainMenu());
    if (!leavesSilently)
        Util::playEffect("snd_cancel.mp3");
}

void PlayScene::pauseGameEffect() {
    isPause = true;
    pauseDownTo(frozenLevels, *this);
}

} // namespace flockbash
