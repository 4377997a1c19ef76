/*
 * Sets up a screen for two sides, bottom and top, that are built alike from one Side record each.
 * init() adds the boards first, then the meters, name labels and effect layers, and shows both
 * menus last, when all the parts are there. Slot taps and the end of an attack come back through
 * the callbacks given to addBoard().
 */
#include "stream/GameStreamScene.h"

#include "common/HelpPanel.h"
#include "common/NameLabels.h"
#include "core/Screens.h"
#include "platform/Random.h"
#include "platform/render/Caches.h"

namespace flockbash {

namespace {

// Loaded by both boards and dropped once in onLeave(), so the name has to be the same in both
// places.
constexpr const char* backgroundFile = "back_game.jpg";

} // namespace

Ref<Scene> screens::stream() { return GameStreamScene::createScene(); }

void GameStreamScene::init() {
    Util::playBackground("snd_back_lobby.mp3");
    initPlayScene();
    addBoard(
        bottom, [this](MenuItem& slot) { menuClickBottomSlotCallback(slot); }, [this] { endBottomAttack(); });
    addBoard(
        top, [this](MenuItem& slot) { menuClickTopSlotCallback(slot); }, [this] { endTopAttack(); });

    Node* strip = addCentreStrip(*this);
    for (Side* side : sides()) {
        side->meterBack = addToStrip<Meter>(*strip, side->half, "img_hpback_gray.png");
        // Points are never lost.
        for (Node* damageBar : side->meterBack->damageBars)
            damageBar->setVisible(false);
        side->nameLabel = addNameLabel(*strip, side->half);
        side->effectLayer = add(Layer::create(), 6);
    }

    seedRandom();
    showBottomMenuView();
    showTopMenuView();
}

// The gauge's callbacks hold `side` by reference and `this` by pointer, so a side has to be a
// lasting member and not a local copy. When the gauge is full, the side's own end-of-attack
// callback goes through runActionByAction().
void GameStreamScene::addBoard(Side& side, const MenuCallback& onSlot, std::function<void()> onEndAttack) {
    const AttackGauge::Options gauge{
        .half = side.half,
        .sweepsShortFills = true,
        .onStep = [this, &side] { showAttackEmitter(side); },
        .onFilled = [this, onEndAttack = std::move(onEndAttack)] { runActionByAction(onEndAttack); }};
    Node* window = addHalfWindow(*this, side.half);
    window->add(Sprite::fromFile(backgroundFile), {.at = halfCentre});
    side.board = window->add(std::make_shared<StreamBoard>(side.beltSpeed, onSlot, gauge));
}

// Lets go of the large pictures that belong to this screen, so that they do not stay in memory on
// other screens.
void GameStreamScene::onLeave() {
    textureCache().remove(backgroundFile);
    dropHelpPicture(PlayMode::Stream);
}

} // namespace flockbash
