// The main menu's set-up, its top bar, its gold and the back key.

#include "frontend/MainScene.h"

#include "common/Effects.h"
#include "common/Gold.h"
#include "common/Motions.h"
#include "common/Panels.h"
#include "core/MyMenuItem.h"
#include "core/Screens.h"
#include "frontend/LayerCollection.h"
#include "platform/render/Caches.h"
#include "platform/scene/Director.h"
#include "platform/storage/Settings.h"

namespace flockbash {

namespace {

constexpr float topBarY = 964;
constexpr std::string_view quitQuestion = "exit_game";

MyMenuItem* addPlainButton(Menu& topBar, float x, MenuCallback callback) {
    return topBar.add(MyMenuItem::create("box_grade.png", std::move(callback)), {.at = {x, topBarY}});
}

} // namespace

Ref<Scene> screens::mainMenu() { return MainScene::createScene(); }

// The order matters. The sheets come first because the parts below cut their pictures from them,
// and the backdrop comes before the sheep and clouds that live on it. The gold box is made late,
// once the page and the top bar stand.
void MainScene::init() {
    listenForTouches(TouchMode::Share);
    listenForKeys();
    // This flag is shared between screens. Left set by an earlier one, it would make the back key
    // do nothing here.
    util().isDialogOpen = false;
    // The playing screens draw from these too, and count on finding them loaded.
    for (const char* sheet : {"img_main", "img_box", "img_sheep", "img_game", "img_item"})
        frameCache().addSheet(sheet);
    textDictionary.load("main");
    textDictionary.load("item");

    addBackdrop();
    addPages();
    addTopBar();
    for (const SheepKind kind : util().ownedHeroes())
        makeSheep(kind);
    scheduleUpdate();
    startClouds();
    addGoldBox();
    makeSmog();
    makeWhiteSmog();
    Util::playBackground("snd_back_main.mp3");
}

void MainScene::addTopBar() {
    Menu& bar = *add(Menu::create());
    // Once the reward has been claimed, the button is not built again.
    if (!settings().getBool("isRate"))
        addRateButton(bar);
    for (Sprite* image : addPlainButton(bar, 454, [this] { menuOtherGameCallback(); })->images())
        image->add(Sprite::fromFrame("img_game.png"), {.at = image->middle(), .scale = 0.6f});
    for (Sprite* image : addPlainButton(bar, 60, [this] { menuListCallback(); })->images())
        setLightAnimation(
            *image->add(Sprite::fromFile("img_sheep_head.png"), {.at = image->middle(), .scale = 1.2f}));
    bar.add(MyMenuItem::create("img_menu.png", [this] { menuOptionCallback(); }),
            {.at = {554, topBarY}, .scale = 9.0f / 7});
}

void MainScene::addRateButton(Menu& topBar) {
    Node* button = addPlainButton(topBar, 354, [this](MenuItem& sender) { menuRateCallback(sender); });
    button->add(makeCoin(thankYouGold, 30), {.at = button->middle(), .scale = 0.5f});
    Node* ring = button->add(Node::create(), {.at = button->middle()});
    ring->runAction(spinForever(3));
    // The five points are the corners of a regular pentagon about 30 from the centre, so the stars
    // keep even gaps as the ring turns.
    for (const Vec2 point : {Vec2{30, 0}, {9, 28}, {-24, 17}, {-24, -17}, {9, -28}})
        ring->add(Sprite::fromFrame("img_grade24.png"), {.at = point, .scale = 0.4f});
}

void MainScene::addGoldBox() {
    goldBox = add(std::make_shared<GoldBox>(),
                  {.at = {609, 5}, .anchor = anchor::bottomRight, .scale = 1.5f, .z = GoldBoxZ});
    // The button must exist before showGold(), which sets its visibility.
    addGetHeroButton();
    showGold();
}

void MainScene::refreshGold(int value) {
    util().storeGold(value);
    showGold();
}

void MainScene::showGold() {
    goldBox->refresh();
    // The price itself is enough: with 500 gold the button shows, with 499 it hides.
    getHeroItem->setVisible(util().gold >= heroPrice);
}

void MainScene::menuRateCallback(MenuItem& sender) {
    confirmPress("Rate");
    // The button is shut off before anything is paid, so a second tap cannot earn the reward
    // again.
    sender.setEnabled(false);
    sender.setVisible(false);
    // The flag is set before refreshGold(), which stores pending settings along with the gold.
    // Claim and payment are thus saved together, before the host is asked to do anything.
    settings().setBool("isRate", true);
    refreshGold(util().goldPlus(thankYouGold));
    requestHostService(*this, "sendRate");
}

void MainScene::menuOtherGameCallback() {
    confirmPress("OtherGame");
    requestHostService(*this, "sendOtherGame");
}

void MainScene::menuRankCallback() {
    confirmPress("Rank");
    requestHostService(*this, "sendRank");
}

void MainScene::menuListCallback() {
    confirmPress("List");
    openCollection();
}

void MainScene::confirmPress(const std::string& action, const std::string& label) {
    Util::sendAnalastic("MainScene", action, label);
    Util::playEffect("snd_confirm.mp3");
}

void MainScene::openCollection() {
    // The dim layer owns the popup, which closes by removing that layer. The scene keeps just a
    // weak pointer, so it never holds on to a closed collection.
    Node* dimLayer = addDimLayer(*this, CollectionZ);
    dimLayer->setName("collectionLayer");
    collection = dimLayer->add(std::make_shared<LayerCollection>(), {.name = "layer"});
}

void MainScene::onKeyReleased(Key key) {
    // The tests run in order. An open dialog makes the key do nothing; otherwise the topmost popup
    // is closed, and if there was none to close, the player is asked about quitting.
    if (key == Key::Back && !util().isDialogOpen && !util().closeTopPopup())
        ToastBox::showOn(*this, quitQuestion, textDictionary["exit_game"], textDictionary["no"],
                         textDictionary["yes"]);
}

void MainScene::clickedButtonAtIndex(ToastBox& box, int index) {
    // The box's name tells which question was answered, so an answer to some other box does not
    // end the game.
    if (index == 1 && box.name() == quitQuestion)
        director().end();
}

} // namespace flockbash
