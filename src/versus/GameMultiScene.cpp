/*
 * Sets up the versus scene and tidies up after it. Both sides get the same starting values and a
 * name label, then the mode adds its own controls: hero buttons in HERO, a pipe bar in CLASSIC.
 * The pre-game menus come last, and the match starts from them.
 */
#include "versus/GameMultiScene.h"

#include "common/HelpPanel.h"
#include "common/NameLabels.h"
#include "core/Screens.h"
#include "platform/render/Caches.h"
#include "versus/Rules.h"

namespace flockbash {

Ref<Scene> screens::versus() { return GameMultiScene::createScene(); }

void GameMultiScene::init() {
    GameScene::init();
    Util::playBackground("snd_back_lobby.mp3");
    for (Side* own : sides())
        setUpSide(*own);
    if (mode == PlayMode::Hero) {
        textDictionary.load("item");
        addHeroButtons(bottom, [this](MenuItem& sender) { menuBottomUseHeroCallback(sender); });
        addHeroButtons(top, [this](MenuItem& sender) { menuTopUseHeroCallback(sender); });
    }
    showBottomMenuView();
    showTopMenuView();
}

void GameMultiScene::setUpSide(Side& own) {
    // Set before the meter is shown, which takes its range from it. chooseLevel() replaces it
    // later.
    own.maxMental = versus::maxMentalAt(0);
    own.spawnInterval = usualSpawnInterval;
    own.startSheep = 12;
    own.meter->show(own.maxMental);
    seatOf(own).winLabel = addNameLabel(*centreStrip, own.half);
    if (mode == PlayMode::Classic)
        addPipeBar(own);
}

void GameMultiScene::endSpeedUp(Side& own) {
    GameScene::endSpeedUp(own);
    // Comes after the base call, so this scene's interval of 2 seconds has the last word.
    own.spawnInterval = usualSpawnInterval;
}

void GameMultiScene::onLeave() {
    for (const char* file : {"back_game.jpg", "back_desc.jpg", "img_back_factory.jpg"})
        textureCache().remove(file);
    dropHelpPicture(mode);
}

} // namespace flockbash
