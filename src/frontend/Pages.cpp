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

void reportLaunch(PlayMode mode) { Util::sendAnalastic("MainScene", "PlayGame", modeName(mode)); }

} // namespace

// Every page stands on the same spot, and all but the selected one are concealed. menuPage has to
// be set before the loop, which compares each mode with it. `houses` and `pageSprites` share their
// index, so both arrays must be long enough for the same modes.
void MainScene::addPages() {
    menuPage = util().selectedMode;
    for (std::size_t index = 0; index < pageSprites.size(); ++index) {
        const PlayMode mode = pageAt(static_cast<int>(index));
        houses[index] = addHouse(*backSprite, mode);
        ModePage* page = add(std::make_shared<ModePage>(mode, playCallbackOf(mode)),
                             {.at = {307, 540}, .anchor = anchor::bottom, .z = PageZ});
        if (mode == PlayMode::Run)
            page->addRankButton([this] { menuRankCallback(); });
        if (mode != menuPage)
            page->conceal();
        pageSprites[index] = page;
    }
    // Set directly rather than by an action, so the menu opens with the selected page's part of
    // the backdrop already in place.
    backSprite->setX(restingX(menuPage));
    pulseHouse();
}

// Squashes the house to 99% of its height and back in 0.6 seconds, without end. Stop the old pulse
// before calling this again, as settleOn() does, or two would run on one house.
void MainScene::pulseHouse() {
    currentHouse().runAction(forever(sequence(scaleTo(0.3f, Vec2{1, 0.99f}), scaleTo(0.3f, 1))));
}

bool MainScene::onTouchBegan(const Touch& touch) {
    // One finger steers the carousel; touches with another id are turned away.
    if (touch.id != 0)
        return false;
    // The backdrop may still be gliding from the last settleOn(). Without this the glide would
    // fight the drag over its position.
    backSprite->stopAllActions();
    touchStart = touch.location;
    backStartX = backSprite->x();
    currentPage().fade(false);
    tappedSheep = sheepAt(touch.location);
    return true;
}

void MainScene::onTouchMoved(const Touch& touch) {
    // Measured from where the touch began, not from the previous event, so errors cannot pile up
    // over a long drag.
    backSprite->setX(draggedX(backStartX, touch.location.x - touchStart.x));
}

// A plain tap settles too, which fades the page that onTouchBegan() faded out back in. A travel
// with x of exactly 0 counts as Drag::Right.
void MainScene::onTouchEnded(const Touch& touch) {
    const Vec2 travel = touch.location - touchStart;
    settleOn(choosePage(backSprite->x(), travel.x < 0 ? Drag::Left : Drag::Right));
    // The limit itself is a drag: a travel of {6, 8} is 10 long and counts as a tap, while {9, 12}
    // is 15 long and does not.
    if (tappedSheep && travel.length() < tapSlop)
        tappedSheep->react();
    tappedSheep = nullptr;
}

void MainScene::settleOn(PlayMode page) {
    // Stopping can catch the pulse halfway, so the scale is put back to 1 before menuPage moves
    // on.
    currentHouse().stopAllActions();
    currentHouse().setScale(1);
    menuPage = page;
    backSprite->runAction(moveTo(0.2f, {restingX(page), backdropY}, Ease::ExponentialOut));
    pulseHouse();
    // Compared before selectedMode is overwritten below, so the sound marks a real change and
    // stays out when the backdrop merely returns to the same page.
    if (util().selectedMode != page)
        Util::playEffect("snd_throw.mp3");
    util().selectedMode = page;
    currentPage().fade(true);
}

MenuCallback MainScene::playCallbackOf(PlayMode page) {
    switch (page) {
    case PlayMode::Stream: return [this](MenuItem& sender) { menuStreamPlayCallback(sender); };
    case PlayMode::Hero: return [this](MenuItem& sender) { menuTwinPlayCallback(sender); };
    case PlayMode::Run: return [this](MenuItem& sender) { menuSinglePlayCallback(sender); };
    default: return [this](MenuItem& sender) { menuMultiPlayCallback(sender); };
    }
}

void MainScene::menuStreamPlayCallback(MenuItem& sender) {
    Util::playEffect("snd_confirm.mp3");
    reportLaunch(PlayMode::Stream);
    prepareToLeave(sender);
    dropMenuArt();
    screens::changeTo(screens::stream());
}

void MainScene::menuMultiPlayCallback(MenuItem& sender) {
    // This callback serves each mode without a case of its own in playCallbackOf(), so the mode to
    // report comes from the current selection.
    reportLaunch(util().selectedMode);
    Util::playEffect("snd_confirm.mp3");
    prepareToLeave(sender);
    dropMenuArt();
    screens::changeTo(screens::versus());
}

void MainScene::menuTwinPlayCallback(MenuItem& sender) {
    Util::playEffect("snd_confirm.mp3");
    prepareToLeave(sender);
    dropMenuArt();
    screens::changeTo(screens::versus());
}

void MainScene::menuSinglePlayCallback(MenuItem& sender) {
    Util::playEffect("snd_confirm.mp3");
    reportLaunch(PlayMode::Run);
    prepareToLeave(sender);
    screens::changeTo(screens::run());
}

// Call this before changing scenes. The disabled item cannot launch a second time, and the scene's
// own actions no longer run during the change.
void MainScene::prepareToLeave(MenuItem& sender) {
    sender.setEnabled(false);
    stopAllActions();
}

void MainScene::dropMenuArt() {
    frameCache().removeSheet("img_main");
    textureCache().remove("img_main.png");
    textureCache().remove(backdropPicture);
}

} // namespace flockbash
