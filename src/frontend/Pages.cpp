// The main menu's carousel: dragging from page to page, and launching a page's mode.

#include "common/HelpPanel.h"
#include "core/Screens.h"
#include "frontend/FriendSprite.h"
#include "frontend/MainScene.h"
#include "frontend/ModePage.h"
#include "platform/actions/Actions.h"
#include "platform/render/Caches.h"

namespace flockbash {

namespace {

/// A finger that travels this far is dragging, not tapping.
constexpr float tapSlop = 15;

void announceLaunch(PlayMode mode) {
    const auto click = [] { Util::playEffect("snd_confirm.mp3"); };
    const auto report = [mode] { Util::sendAnalastic("MainScene", "PlayGame", modeName(mode)); };
    switch (mode) {
    case PlayMode::Extra:
    case PlayMode::Classic:
        report();
        click();
        break;
    case PlayMode::Hero: click(); break;
    default:
        click();
        report();
        break;
    }
}

Ref<Scene> sceneOf(PlayMode mode) {
    switch (mode) {
    case PlayMode::Stream: return screens::stream();
    case PlayMode::Run: return screens::run();
    default: return screens::versus();
    }
}

} // namespace

void MainScene::addPages() {
    menuPage = util().selectedMode;
    for (std::size_t index = 0; index < pageSprites.size(); ++index) {
        const PlayMode mode = pageAt(static_cast<int>(index));
        houses[index] = addHouse(*backSprite, mode);
        ModePage* page =
            add(std::make_shared<ModePage>(mode, [this](MenuItem& sender) { menuPlayCallback(sender); }),
                {.at = {307, 540}, .anchor = anchor::bottom, .z = PageZ});
        if (mode == PlayMode::Run)
            page->addRankButton([this] { menuRankCallback(); });
        if (mode != menuPage)
            page->conceal();
        pageSprites[index] = page;
    }
    backSprite->setX(restingX(menuPage));
    pulseHouse();
}

void MainScene::pulseHouse() {
    currentHouse().runAction(forever(sequence(scaleTo(0.3f, Vec2{1, 0.99f}), scaleTo(0.3f, 1))));
}

bool MainScene::onTouchBegan(const Touch& touch) {
    if (touch.id != 0)
        return false;
    backSprite->stopAllActions();
    touchStart = touch.location;
    backStartX = backSprite->x();
    currentPage().fade(false);
    tappedSheep = sheepAt(touch.location);
    return true;
}

void MainScene::onTouchMoved(const Touch& touch) {
    backSprite->setX(draggedX(backStartX, touch.location.x - touchStart.x));
}

void MainScene::onTouchEnded(const Touch& touch) {
    const Vec2 travel = touch.location - touchStart;
    settleOn(choosePage(backSprite->x(), travel.x < 0 ? Drag::Left : Drag::Right));
    if (tappedSheep && travel.length() < tapSlop)
        tappedSheep->react();
    tappedSheep = nullptr;
}

void MainScene::settleOn(PlayMode page) {
    currentHouse().stopAllActions();
    currentHouse().setScale(1);
    menuPage = page;
    backSprite->runAction(moveTo(0.2f, {restingX(page), backdropY}, Ease::ExponentialOut));
    pulseHouse();
    if (util().selectedMode != page)
        Util::playEffect("snd_throw.mp3");
    util().selectedMode = page;
    currentPage().fade(true);
}

void MainScene::menuPlayCallback(MenuItem& sender) {
    announceLaunch(menuPage);
    sender.setEnabled(false);
    // No more clouds or smoke: their frames are about to go.
    stopAllActions();
    // Only a run keeps the menu's art loaded.
    if (menuPage != PlayMode::Run)
        dropMenuArt();
    screens::changeTo(sceneOf(menuPage));
}

void MainScene::dropMenuArt() {
    frameCache().removeSheet("img_main");
    textureCache().remove("img_main.png");
    textureCache().remove(backdropPicture);
}

} // namespace flockbash
