/*
 * Builds the run screen once and takes it down when the scene is left. The road goes in first,
 * then the field with its pile, slots and gauge, then the shop, the warning and effect layers and
 * the readouts. Setting up ends with the hero panel, from which a run is started, so the nodes
 * kept here are shared by one run after another.
 */
#include "run/GameRunScene.h"

#include "common/HelpPanel.h"
#include "common/Panels.h"
#include "core/Fonts.h"
#include "core/Screens.h"
#include "platform/Random.h"
#include "platform/actions/Scheduler.h"
#include "platform/render/Caches.h"
#include "platform/storage/Settings.h"

namespace flockbash {

Ref<Scene> screens::run() { return GameRunScene::createScene(); }

TextStyle calloutStyle(int size, Color color) {
    return {.font = font::display, .size = size, .color = color, .outline = {color::white, 4}};
}

void GameRunScene::init() {
    initPlayScene();
    leavesSilently = true;
    frameCache().addSheet("img_people");
    listenForTouches(TouchMode::Share);

    roadNode = add(std::make_shared<RunRoad>());
    addField();
    shop.emplace(*this);
    warnLayer = add(ColorLayer::create(color::red.withAlpha(0), {614, 512}), 3);
    effectLayer = add(Layer::create(), 6);
    hud.emplace(*this, [this] { menuRankCallback(); });

    // The stored hero must be known before the panel opens, since applyStoredPick looks for this
    // kind among the tiles.
    heroKind = kindAt(settings().getInt("runHero"));
    seedRandom();
    showBottomMenuView();
}

void GameRunScene::addField() {
    Node* window = add(ScrollView::window({614, 477}))->container();
    window->add(Sprite::fromFile("back_game.jpg"), {.at = {307, 331.5f}});
    fieldLayer = window->add(Layer::create());
    pile.emplace(*fieldLayer);
    fieldLayer->add(Sprite::fromFrame("img_game_bottom.png"), {.anchor = anchor::bottomLeft, .z = 4});
    addSlots();
    addAttackBar();
    emitterNode = fieldLayer->add(Node::create(), {.z = 5, .name = "emitterNode"});
}

void GameRunScene::addSlots() {
    Menu* slotMenu = fieldLayer->add(Menu::create(), 5);
    for (int index = 0; index < colorCount; ++index) {
        // Slots run from right to left: index 0 lies at x 533 and index 1 at 420.
        const Vec2 at{533 - 113 * index, 60};
        slotButtons[index] =
            slotMenu->add(std::make_shared<SlotButton>(MenuCallback{}), {.at = at, .tag = index});
        slotButtons[index]->setEnabled(false);
        fieldLayer->add(Sprite::fromFrame("img_game_box2.png"), {.at = at, .z = 4});
    }
}

void GameRunScene::addAttackBar() {
    // The gauge reports back when its fill is done, which hands control to runActionByAction.
    const AttackGauge::Options options{.sweepsShortFills = true, .onFilled = [this] { runActionByAction(); }};
    attackBar = fieldLayer->add(std::make_shared<AttackGauge>(options), {.at = AttackGauge::home, .z = 3});
    attackFire = attackBar->barStar;
    attackFire->setName({});
}

void GameRunScene::onLeave() {
    // Sparks lie too deep to be frozen with the scene, and one that landed could still end a wave.
    emitterNode->removeAllChildren();
    // The scheduler outlives the scene, so a changed time scale would carry over to the next one.
    scheduler().setTimeScale(1);
    // Forgetting the sheet drops its frames only. The texture cache holds the picture itself,
    // which has to be removed separately.
    frameCache().removeSheet("img_people");
    textureCache().remove("img_people.png");
    textureCache().remove("back_game.jpg");
    dropHelpPicture(PlayMode::Run);
}

void GameRunScene::menuRankCallback() {
    Util::sendAnalastic("GameScene", "Run", "Rank");
    Util::playEffect("snd_confirm.mp3");
    requestHostService(*this, "sendRank");
}

} // namespace flockbash
