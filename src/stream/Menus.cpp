// Before a game: each side's belt speed, READY, the computer toggle and the parcels that pass meanwhile.

#include "stream/GameStreamScene.h"

#include "common/HelpPanel.h"
#include "common/NameLabels.h"
#include "platform/Random.h"
#include "platform/actions/Actions.h"

namespace flockbash {

/// What the two sides' menus have in common. Returns the menu's layer.
Node& GameStreamScene::addMenu(Side& side, MenuCallback onLevel, MenuCallback onReady) {
    const bool isBottom = side.half == Half::Bottom;
    Node& layer = *addPreGameMenu(*this, side.half);
    makeReadyBottomSheep(side, layer);
    // The box opens on the level stored in the side, since the stored level does not live in the
    // menu. The callbacks hold this layer by reference, and the box they belong to sits in that
    // same layer.
    side.difficultyBox = DifficultyBox::addTo(layer, {.titleColor = isBottom ? color::red : color::titleBlue,
                                                      .readyFrame = isBottom ? "box_red.png" : "box_blue.png",
                                                      .level = side.level,
                                                      .onLevel = std::move(onLevel),
                                                      .onReady = std::move(onReady),
                                                      .onHelp = [&layer] { menuTutorialCallback(layer); }});
    return layer;
}

void GameStreamScene::showBottomMenuView() {
    const auto onLevel = [this](MenuItem& sender) { menuBottomAddMentalCallback(sender); };
    Node& layer = addMenu(bottom, onLevel, [this] { menuBottomReadyCallback(); });
    showHelpPanelIfUnseen(layer, preGameHelpZ, PlayMode::Stream);
}

void GameStreamScene::showTopMenuView() {
    const auto onLevel = [this](MenuItem& sender) { menuTopAddMentalCallback(sender); };
    Node& layer = addMenu(top, onLevel, [this] { menuTopReadyCallback(); });
    botModeButton =
        ComputerToggle::addTo(layer, ComputerToggle::Plate::LightsUp, [this] { menuBotModeCallback(); });
    // The computer toggle's state outlives the menu, so a freshly built one has to be brought in
    // line with it. This comes last because setTopAuto works on both the difficulty box and the
    // toggle.
    if (isTopAuto)
        setTopAuto(true);
}

/// Sends a parcel along the belt behind either half's menu, and books the next.
void GameStreamScene::makeReadyBottomSheep(Side& side, Node& menuLayer) {
    // Returning here books no further parcel either, so the chain ends by itself once a game is
    // on.
    if (!isBetweenGames())
        return;
    // One of six sizes, from 0.5 to 1.0 in steps of 0.1.
    const float scale = 0.5f + 0.1f * static_cast<float>(randomBelow(6));
    Node* parcel = menuLayer.add(Sprite::fromFrame("img_packs.png"),
                                 {.at = {-100, 271}, .anchor = anchor::bottom, .scale = scale, .z = 2});
    // Takes the side's shared speed rather than a number, the same one that chooseLevel writes to.
    parcel->runAction(atSpeed(side.beltSpeed, sequence(delay(0.7f), moveBy(15.99f, {814, 0}), removeSelf())));
    parcel->add(Sprite::fromFrame(randomBelow(2) == 0 ? "img_mail.png" : "img_game_gift.png"),
                {.at = {65, 10}, .anchor = anchor::bottom, .scale = 0.8f});

    // The wait runs on the menu, so that it ends with it.
    const float wait = 3 + 0.2f * static_cast<float>(randomBelow(11));
    // The wait is 3 to 5 seconds and is not put under atSpeed, so a faster belt spaces the parcels
    // further apart instead of bringing more of them.
    menuLayer.runAction(after(wait, [this, &side, &menuLayer] { makeReadyBottomSheep(side, menuLayer); }));
}

void GameStreamScene::menuBottomAddMentalCallback(MenuItem& sender) { chooseLevel(bottom, sender.tag()); }

void GameStreamScene::menuTopAddMentalCallback(MenuItem& sender) {
    // Picking the level already set does nothing here, not even the sound, whereas the bottom side
    // goes through chooseLevel each time.
    if (sender.tag() != top.level)
        chooseLevel(top, sender.tag());
}

void GameStreamScene::chooseLevel(Side& side, int level) {
    // Stored first, because beltTime() reads it for the new pace. Crossings of 11, 6 and 1 seconds
    // for levels 0, 1 and 2 give paces of 1, about 1.83 and 11. The pace is written through the
    // shared pointer, so its other holders need not be told.
    side.level = level;
    side.difficultyBox->selectLevel(level);
    *side.beltSpeed = slowestBeltTime / side.beltTime();
    Util::playEffect("snd_confirm.mp3");
}

void GameStreamScene::declareReady(Side& side) {
    Util::playEffect("snd_confirm2.mp3");
    side.isReady = true;
    setWaiting(*side.difficultyBox->readyButton, true);
    // Against the computer top.isReady is already true, so the bottom player's READY alone starts
    // the game.
    if (bottom.isReady && top.isReady)
        startGame();
}

void GameStreamScene::menuTutorialCallback(Node& menuLayer) {
    showHelpPanel(menuLayer, preGameHelpZ, PlayMode::Stream);
}

void GameStreamScene::menuBotModeCallback() {
    Util::playEffect("snd_confirm.mp3");
    setTopAuto(!isTopAuto);
}

void GameStreamScene::setTopAuto(bool isOn) {
    isTopAuto = isOn;
    // The computer counts as ready at once. Switching it off takes that back, so a person has to
    // press READY.
    top.isReady = isOn;
    botModeButton->showOn(isOn);
    faceTopLabel(*top.nameLabel, isOn);
    setWaiting(*top.difficultyBox->readyButton, false);
    top.difficultyBox->readyButton->setEnabled(!isOn);
    top.difficultyBox->helpButton->setEnabled(!isOn);

    // The bottom player was waiting for a person, and gets to say READY again.
    if (isOn && bottom.isReady) {
        // Left set, both flags would be true with nothing to start the game, since only
        // declareReady tests them, and only when a READY is pressed.
        bottom.isReady = false;
        setWaiting(*bottom.difficultyBox->readyButton, false);
    }
}

void GameStreamScene::startGame() {
    botModeButton->setVisible(false);
    runAction(after(1, [this] { enterGame(); }));
}

void GameStreamScene::enterGame() {
    // The parcels' waits run on the menu layers and go with them, before initGame sets up the
    // game.
    removePreGameMenus(*this);
    initGame();
}

} // namespace flockbash
