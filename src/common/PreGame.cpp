/*
 * Builds the menus shown before a game: one layer for each half, found again by its tag, and the
 * buttons, plates and boxes that go on it. The make functions return controls with no parent yet,
 * and the caller decides where they go. Locking, waiting and level choice change only the controls
 * themselves; what a press means to the game is left to the callbacks passed in.
 */
#include "common/PreGame.h"

#include "common/Effects.h"
#include "common/HelpPanel.h"
#include "core/Fonts.h"

namespace flockbash {

Node* addPreGameMenu(Node& scene, Half half) {
    // Removing first lets a second call replace the menu, so a half never holds two layers under
    // one tag.
    scene.removeChildByTag(preGameMenuTag(half));
    return scene.add(Layer::create(), {.rotation = facing(half), .z = 3, .tag = preGameMenuTag(half)});
}

void removePreGameMenus(Node& scene) {
    for (const Half half : bothHalves)
        scene.removeChildByTag(preGameMenuTag(half));
}

void setLocked(MenuItem& control, bool isLocked) {
    control.setEnabled(!isLocked);
    // The label has an opacity of its own, which is why setReadyUsable sets the text as well.
    control.normalImage()->setOpacity(isLocked ? dimmed : 255);
}

Ref<MyMenuItem> makeReadyButton(std::string_view frame, Size size, MenuCallback callback) {
    auto button = MyMenuItem::create(frame, size, std::move(callback), "READY",
                                     {.font = font::display, .size = 35, .outline = {{50, 50, 50}, 3}});
    button->setAnchor(anchor::bottom);
    return button;
}

void setWaiting(MyMenuItem& readyButton, bool isWaiting) {
    setLocked(readyButton, isWaiting);
    readyButton.setText(isWaiting ? "WAITING..." : "READY");
}

void setReadyUsable(MyMenuItem& readyButton, bool isUsable) {
    setLocked(readyButton, !isUsable);
    readyButton.setTextOpacity(isUsable ? 255 : dimmed);
}

Ref<MyMenuItem> makeLevelButton(int level, MenuCallback callback) {
    auto button = MyMenuItem::create("img_btn_blue.png", std::move(callback));
    button->setTag(level);
    button->add(Label::create(std::to_string(level + 1), {.font = font::display, .size = 35}),
                {.at = button->middle(), .name = "text"});
    return button;
}

Ref<NineSlice> makeTitlePlate(std::string_view title, int fontSize, Color color, float padding) {
    auto label = Label::create(
        title, {.font = font::display, .size = fontSize, .color = color, .outline = {color::white, 3}});
    // Sized from the finished label: a text 200 wide with the default padding of 40 gives a plate
    // 240 wide, and the plate is 30 taller than the text.
    auto plate = NineSlice::create("box_titles.png", label->size() + Size{padding, 30});
    plate->add(label, {.at = plate->middle()});
    return plate;
}

DifficultyBox* DifficultyBox::addTo(Node& menuLayer, const Options& options) {
    return menuLayer.add(std::make_shared<DifficultyBox>(options), {.at = {307, 235}, .z = 3});
}

DifficultyBox::DifficultyBox(const Options& options) : NineSlice("box2.png", {460, 250}) {
    add(makeTitlePlate("DIFFICULTY", 35, options.titleColor), {.at = {middle().x, height()}});
    Menu* menu = add(Menu::create());
    for (int level = 0; MyMenuItem * &button : levelButtons) {
        // The level is index, tag and column at once: 0, 1 and 2 stand at x = 130, 230 and 330, a
        // row centred in the 460-wide box.
        button = menu->add(makeLevelButton(level, options.onLevel), {.at = {130 + 100 * level, 155}});
        ++level;
    }
    readyButton =
        menu->add(makeReadyButton(options.readyFrame, {200, 80}, options.onReady), {.at = {230, 20}});
    helpButton = menu->add(makeHelpButton(options.onHelp), {.at = {15, 240}});
    // Has to follow the loop, since it goes through every pointer in levelButtons.
    selectLevel(options.level);
}

// Stores and shows the choice without running a callback, so an onLevel handler can call it. A
// level outside 0 to 2 leaves all the buttons small.
void DifficultyBox::selectLevel(int level) {
    level_ = level;
    for (MyMenuItem* button : levelButtons)
        button->setScale(button->tag() == level ? 1 : 0.7f);
}

ComputerToggle* ComputerToggle::addTo(Node& topMenu, Plate plate, MenuCallback callback) {
    // The menu is upside down, and these are for the bottom player to read.
    Layer* cover = topMenu.add(Layer::create(), {.z = 5, .name = "botLayer"});
    cover->add(ColorLayer::create(color::shade, {614, 512}));
    cover->add(Sprite::fromFrame("img_tuto_ai.png"), {.at = halfCentre, .rotation = 180});
    // The toggle keeps a plain reference to the cover, so the cover must stay alive for as long as
    // the toggle is used.
    return topMenu.add(Menu::create(), 5)
        ->add(std::make_shared<ComputerToggle>(*cover, plate, std::move(callback)),
              {.at = {569, 422}, .scale = 8.0f / 11, .rotation = 180});
}

ComputerToggle::ComputerToggle(Node& cover, Plate plate, MenuCallback callback)
    : MyMenuItem("img_back_hp.png", std::move(callback)), cover_(cover), plate_(plate) {
    normalImage()->add(makeGlow("img_back_hp.png"));
    face_ = normalImage()->add(Sprite::fromFrame("img_mental_head.png"),
                               {.at = middle(), .scale = 0.8f, .name = "img"});
    selectedImage()->add(Sprite::fromFrame("img_mental_head.png"), {.at = middle(), .scale = 0.8f});
    // Comes last because it needs face_ to be set.
    showOn(false);
}

void ComputerToggle::showOn(bool isOn) {
    cover_.setVisible(isOn);
    face_->setOpacity(isOn ? 255 : dimmed);
    // With StaysDim the plate stays dimmed even when the computer is on, and only the face lights
    // up.
    normalImage()->setOpacity(isOn && plate_ == Plate::LightsUp ? 255 : dimmed);
}

} // namespace flockbash
