// The tutorial's screen: its set-up, its instruction panel, its pointer and its dialogs.

#include "tutorial/GameTutoScene.h"

#include "common/Motions.h"
#include "common/NameLabels.h"
#include "core/Fonts.h"
#include "core/Screens.h"
#include "platform/Format.h"

#include <utility>

namespace flockbash {

Ref<Scene> screens::tutorial() { return GameTutoScene::createScene(); }

// Tutorial mode is in place before GameScene::init() runs, and the mode it replaces is kept for
// onLeave() to put back. The texts must be loaded before buildInstructionPanel(), which already
// looks up lesson 1.
void GameTutoScene::init() {
    savedPlayMode = std::exchange(util().selectedMode, PlayMode::Tutorial);
    GameScene::init();
    textDictionary.load("tuto");
    isTopAuto = true;
    top.slotMenu->setEnabled(false);
    turnTopHalf(true);
    for (Side* own : sides()) {
        own->maxMental = 200;
        own->spawnInterval = 2.5f;
        // Combos stay open until the script ends them: shotEnd() times the bottom side's release,
        // and clickBottomSlot() ends the top side's at FireGreen.
        own->releasesByItself = false;
    }
    buildNameLabels();
    buildInstructionPanel();
    buildPointer();
    util().isDialogOpen = false;
    runAction(after(1, [this] { initGame(); }));
}

void GameTutoScene::initGame() {
    GameScene::initGame();
    Util::playBackground("snd_back_lobby.mp3");
    // Overwrites just the first 33 entries and adds none, so sheepSequence must already be that
    // long. It has to happen before dropSheep() deals from it, as the tags in sheepToTap() rely on
    // this order.
    std::ranges::copy(tutorialDeck, sheepSequence.begin());
    isStop = false;
    for (Side* own : sides()) {
        // Bottom slots are opened later by removeBottomEmitter(), and then only the one that the
        // current step wants fired.
        for (Slot* slot : own->slots)
            slot->setEnabled(false);
        runAction(dropSheep(*own, SpawnCode::Next, startPileSize, 0.1f));
    }
    scheduleUpdate();
    // No step runs yet: the answer to "first" makes clickedButtonAtIndex() start FileRedAndYellow.
    showDialog("first", "tuto_1", "next");
}

void GameTutoScene::onLeave() {
    util().isDialogOpen = false;
    util().selectedMode = savedPlayMode;
}

void GameTutoScene::buildNameLabels() {
    Label& bottomName = *addNameLabel(*centreStrip, Half::Bottom);
    Label& topName = *addNameLabel(*centreStrip, Half::Top);
    // The rival is not the computer opponent, and does not go by its name.
    showPlayerNames(bottomName, topName, false);
    faceTopLabel(topName, true);
}

void GameTutoScene::buildInstructionPanel() {
    // Scale 0 keeps the panel out of sight until a dialog is answered.
    instructionPanel =
        add(NineSlice::create("box_hlist.png", {614, 170}), {.at = {307, 642}, .scale = 0, .z = 6});
    panelTitleLabel = instructionPanel->add(Label::create("", {.font = util().fontFile,
                                                               .size = 40,
                                                               .color = {50, 50, 50},
                                                               .outline = {color::white, 3},
                                                               .shadow = Shadow{{0, 0, 0, 100}, {2, -2}}}),
                                            {.at = {15, 155}, .anchor = anchor::topLeft, .name = "name"});
    // Lesson 1 is filled in here because the answer to "first" only opens the panel. Later lessons
    // get their text when the dialog before them is answered.
    showLesson(1);
}

void GameTutoScene::buildPointer() {
    pointerSprite =
        add(Sprite::fromFile("fire.png"), {.at = {-500, -500}, .scale = 5, .z = 7, .name = "sign"});
    Node* word = pointerSprite->add(
        Label::create("TOUCH!", {.font = font::display, .size = 20, .outline = {color::black, 2}}),
        {.at = {16, 28}, .scale = 0.3f});
    for (Node* part : {pointerSprite, word})
        part->runAction(forever(sequence(fadeIn(0), fadeOut(0.7f))));
}

void GameTutoScene::showLesson(int lesson) {
    panelTitleLabel->setText(textDictionary[formatted("title_%d", lesson)]);
    setTextLabel(textDictionary[formatted("detail_%d", lesson)]);
}

// Each text gets a new label, so the old one has to go first or both would show. On the first call
// there is none yet.
void GameTutoScene::setTextLabel(const std::string& text) {
    if (panelTextLabel)
        panelTextLabel->removeFromParent();
    panelTextLabel = instructionPanel->add(
        Label::create(text,
                      {.font = util().fontFile, .size = 25, .color = {97, 42, 3}, .align = Align::Left}),
        {.at = {15, 105}, .anchor = anchor::topLeft});
    // The panel is 614 wide and the text starts at 15, so a width of 589 ends it at 604, 10 short
    // of the right edge.
    panelTextLabel->setDimensions({589, 0});
    Util::startTextAnimation(*panelTextLabel);
}

// Both keys are looked up in textDictionary. The name is what clickedButtonAtIndex() goes by to
// choose what follows.
ToastBox& GameTutoScene::showDialog(std::string_view name, const std::string& textKey,
                                    const std::string& buttonKey) {
    return *ToastBox::showOn(*this, name, textDictionary[textKey], textDictionary[buttonKey]);
}

// Lesson 2, for example, opens "tuto2" with the text "good_2", and its answer brings up lesson 3.
void GameTutoScene::showPraise(int lesson) {
    instructionPanel->setScale(0);
    setRibbon(showDialog(formatted("tuto%d", lesson), formatted("good_%d", lesson), "next"), "EXCELLENT");
}

void GameTutoScene::setRibbon(ToastBox& box, std::string_view text) {
    box.backdrop().setOpacity(color::shade.a);
    auto label = Label::create(
        text, {.font = font::text, .size = 35, .color = {254, 203, 0}, .outline = {{139, 40, 0}, 3}});
    Node& frame = box.box();
    Node* ribbon = frame.add(NineSlice::create("img_ribbon.png", {label->width() + 90, 79}),
                             {.at = {frame.middle().x, frame.height()}, .scale = 1.5f});
    ribbon->add(label, {.at = ribbon->middle() + Vec2{0, 10}});
}

} // namespace flockbash
