// Building the pre-game menus: the list of heroes in HERO, and otherwise a conveyor of sheep.

#include "versus/GameMultiScene.h"

#include "common/Belt.h"
#include "common/HelpPanel.h"
#include "core/Fonts.h"
#include "platform/Random.h"
#include "platform/actions/Actions.h"
#include "versus/Rules.h"

namespace flockbash {

namespace {

// The word is centred on the button's top edge, so it sticks out above the button by half its
// height.
Ref<MyMenuItem> makeMentalButton(int level, MenuCallback onPress) {
    auto button = makeLevelButton(level, std::move(onPress));
    button->add(Label::create("DIFFICULTY", {.font = font::display,
                                             .size = 17,
                                             .color = {24, 97, 116},
                                             .outline = {color::white, 2},
                                             .shadow = Shadow{color::black.withAlpha(100), {2, -3}}}),
                {.at = {button->middle().x, button->height()}});
    return button;
}

// Moves one random sheep from x = -100 to 714 and then removes it, so nothing piles up on the menu
// however long it stays open. The wait delays only the movement: the sheep is already there, out
// of sight to the left.
void sendSheepAlongBelt(Node& menuLayer, float wait) {
    // One of 36 directions, from 0 to 350 degrees.
    const auto rotation = static_cast<float>(10 * randomBelow(36));
    // Like a die whose six is wild.
    const int number = randomBelow(6) + 1;
    const SheepColor color = colorAt(randomBelow(colorCount));
    // It keeps pace with the belt.
    menuLayer
        .add(SheepPicture::create(numberText(number == 6 ? wildNumber : number), color),
             {.at = {-100, 80}, .scale = 0.7f, .rotation = rotation, .z = 2})
        ->runAction(sequence(delay(wait), moveBy(7.954f, {814, 0}), removeSelf()));
}

} // namespace

void GameMultiScene::showBottomMenuView() {
    Node& layer =
        addMenu(bottom, {.onHero = [this](HeroTile& tile) { menuBottomHeroCallback(tile); },
                         .onLevel = [this](MenuItem& sender) { menuBottomAddMentalCallback(sender); },
                         .onReady = [this] { menuBottomReadyCallback(); }});
    // Only the bottom menu offers the help by itself; the top one has its help button.
    showHelpPanelIfUnseen(layer, preGameHelpZ, mode);
}

void GameMultiScene::showTopMenuView() {
    Node& layer = addMenu(top, {.onHero = [this](HeroTile& tile) { menuTopHeroCallback(tile); },
                                .onLevel = [this](MenuItem& sender) { menuTopAddMentalCallback(sender); },
                                .onReady = [this] { menuTopReadyCallback(); }});
    botModeButton =
        ComputerToggle::addTo(layer, ComputerToggle::Plate::StaysDim, [this] { menuBotModeCallback(); });
    // The menu and its toggle have just been built, so a choice of the computer made earlier has
    // to be applied to them again.
    if (isTopAuto)
        setTopAuto(true);
}

/// What the two sides' menus have in common. Returns the menu's layer.
Node& GameMultiScene::addMenu(Side& own, MenuHandlers handlers) {
    // The help handler below captures this reference, which stands for the node itself and not for
    // a local variable. It may therefore run long after this method has returned, but not after
    // the layer is gone.
    Node& layer = *addPreGameMenu(*this, own.half);
    const DifficultyBox::Options controls{.titleColor = own.isTop() ? color::red : color::titleBlue,
                                          .readyFrame = own.isTop() ? "box_red.png" : "box_blue.png",
                                          .level = versus::levelOf(own.maxMental),
                                          .onLevel = std::move(handlers.onLevel),
                                          .onReady = std::move(handlers.onReady),
                                          .onHelp = [this, &layer] { menuTutorialCallback(layer); }};
    // Only the hero menu takes the handler for tiles; in the other modes it is dropped unused.
    if (mode == PlayMode::Hero)
        layOutHeroMenu(own, layer, controls, std::move(handlers.onHero));
    else
        layOutFactoryMenu(own, layer, controls);
    return layer;
}

void GameMultiScene::layOutHeroMenu(Side& own, Node& layer, const DifficultyBox::Options& controls,
                                    std::function<void(HeroTile&)> onHero) {
    const HeroPanel& panel = addHeroList(own, layer, std::move(onHero));
    panel.grid.heroScrollView->onScroll = [&own](ScrollView&) { scrollViewDidScroll(own); };

    Menu& buttons = *panel.buttons;
    own.readyButton = buttons.add(makeReadyButton(controls.readyFrame, {200, 90}, controls.onReady),
                                  {.at = HeroPanel::readyPosition});
    // A match in this mode needs both picks, because resetHeroButtons dereferences them without a
    // check. So READY begins unusable.
    setReadyUsable(*own.readyButton, false);
    Seat& seat = seatOf(own);
    seat.helpButton = buttons.add(makeHelpButton(controls.onHelp), {.at = HeroPanel::helpPosition});
    seat.mentalButton = buttons.add(makeMentalButton(controls.level, controls.onLevel),
                                    {.at = {44.5f, 35}, .anchor = anchor::bottomLeft, .name = "mental"});
}

// Scrolling the list puts the hero's info away, but only until the side is ready. After that the
// info stays as it is.
void GameMultiScene::scrollViewDidScroll(Side& own) {
    if (!own.isReady)
        own.heroPicker->hideInfo();
}

void GameMultiScene::layOutFactoryMenu(Side& own, Node& layer, const DifficultyBox::Options& controls) {
    layer.add(Sprite::fromFile(mode == PlayMode::Extra ? "img_back_factory.jpg" : "back_game.jpg"),
              {.anchor = anchor::bottomLeft});
    // The belt and the sheep are timed separately. A belt 614 wide crossed in 6 seconds runs at
    // about 102.3 units a second, as does a sheep with its 814 units in 7.954 seconds. Change one
    // and the other has to follow.
    addBelt(layer, {.y = 15, .crossingSeconds = 6, .wheelZ = 0, .beltZ = 1});
    makeReadyBottomSheep(layer);

    DifficultyBox* box = DifficultyBox::addTo(layer, controls);
    // The seat keeps the whole box here, where the hero menu stores a mentalButton. Code that
    // reaches for the level control has to go by the mode.
    own.readyButton = box->readyButton;
    seatOf(own).helpButton = box->helpButton;
    seatOf(own).difficultyBox = box;
}

/// Sends three sheep along either menu's belt and books the next three, while the bottom menu is up.
void GameMultiScene::makeReadyBottomSheep(Node& menuLayer) {
    // Returning here books no further call, which ends the chain. It starts again only when a
    // factory menu is laid out anew.
    if (!isBetweenGames())
        return;
    // At the belt's pace, 0.7 seconds put the sheep about 72 units apart. The last sets off after
    // 1.4 seconds and the next three are booked for spawnInterval + 2, which leaves a gap of
    // spawnInterval + 0.6 between the groups.
    for (const float wait : {0.0f, 0.7f, 1.4f})
        sendSheepAlongBelt(menuLayer, wait);
    // The wait runs on the menu, so that it ends with it.
    menuLayer.runAction(
        after(bottom.spawnInterval + 2, [this, &menuLayer] { makeReadyBottomSheep(menuLayer); }));
}

void GameMultiScene::menuTutorialCallback(Node& menuLayer) { showHelpPanel(menuLayer, preGameHelpZ, mode); }

} // namespace flockbash
