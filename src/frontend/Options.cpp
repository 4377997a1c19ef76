// The main menu's options panel: the sound switches, and the way to the tutorial, the story and the credits.

#include "common/Panels.h"
#include "core/Fonts.h"
#include "core/Screens.h"
#include "frontend/MainScene.h"
#include "frontend/OpeningScene.h"

namespace flockbash {

/// An ON/OFF switch. A press does not turn it over: its callback does.
class SoundSwitch : public MyMenuItem {
public:
    using Callback = void (*)(SoundSwitch& sender);

    // Both captions are added once and kept; show() then leaves just one of them visible. The
    // press handler captures `this`, so the callback receives this very switch and can redraw it.
    SoundSwitch(bool isOn, Callback callback)
        : MyMenuItem(frameFor(isOn), [this, callback] { callback(*this); }),
          onLabel(addLabel("ON", "on", {117, 49, 0}, -45)),
          offLabel(addLabel("OFF", "off", {141, 67, 18}, 45)) {
        keepSizeWhenPressed();
        show(isOn);
    }

    // Changes only how the switch looks, never the setting itself, so a callback changes the
    // setting first and then passes the new value in. The frame is set on every image the item
    // holds, so that none of them goes on showing the other side.
    void show(bool isOn) {
        onLabel->setVisible(isOn);
        offLabel->setVisible(!isOn);
        for (Sprite* image : images())
            image->setFrame(frameFor(isOn));
    }

private:
    static const char* frameFor(bool isOn) { return isOn ? "img_switch_on.png" : "img_switch_off.png"; }

    Node* addLabel(std::string_view text, std::string_view name, Color color, float offset) {
        return add(Label::create(text, {.font = font::display, .size = 30, .color = color}),
                   {.at = middle() + Vec2{offset, 0}, .z = 3, .name = name});
    }

    Node* onLabel;
    Node* offLabel;
};

void MainScene::menuOptionCallback() {
    confirmPress("Options", "Click");
    Node* panel = addDimLayer(*this, PanelZ);
    Node* box = panel->add(NineSlice::create("box2.png", {460, 430}), {.at = screenCentre});
    addPanelTitle(*box, "OPTIONS");
    Menu* menu = addCloseButton(*box, 10, 1, [panel] { menuCloseCallback(*panel); });

    // The callback is a plain function pointer, so menuEffectCallback and menuBGMCallback are
    // static members: they get at the setting through util() and at the picture through `sender`,
    // without a scene.
    const auto addSwitch = [&](std::string_view title, float y, bool isOn, SoundSwitch::Callback callback) {
        box->add(Label::create(title, headingStyle(35)), {.at = {140, y}});
        menu->add(std::make_shared<SoundSwitch>(isOn, callback), {.at = {320, y}});
    };
    addSwitch("EFFECT", 250, util().isEffect, menuEffectCallback);
    addSwitch("BGM", 340, util().isBGM, menuBGMCallback);

    // The anchor is the bottom edge, so `at.y` is where a button starts. OPENING covers 30 to 110
    // and TUTORIAL 120 to 200, which leaves a gap of 10 between them.
    const auto addButton = [&](std::string_view text, Vec2 at, MenuCallback callback) {
        menu->add(MyMenuItem::create("box_yellow.png", {190, 80}, std::move(callback), text,
                                     {.font = font::display, .size = 28, .outline = {{189, 34, 0}, 3}}),
                  {.at = at, .anchor = anchor::bottom});
    };
    addButton("TUTORIAL", {130, 120}, [this](MenuItem& sender) { menuTutorialCallback(sender); });
    addButton("OPENING", {130, 30}, [this](MenuItem& sender) { menuOpeningCallback(sender); });
    addButton("CREDITS", {330, 30}, [this] { menuCreditCallback(); });
}

// The sound is requested while the old setting still holds. The switch is drawn last, from the
// setting as read back, so the two agree after a press.
void MainScene::menuEffectCallback(SoundSwitch& sender) {
    Util::playEffect("snd_confirm.mp3");
    util().setIsEffect(!util().isEffect);
    sender.show(util().isEffect);
}

void MainScene::menuBGMCallback(SoundSwitch& sender) {
    Util::playEffect("snd_confirm.mp3");
    util().setIsBGM(!util().isBGM);
    sender.show(util().isBGM);
}

void MainScene::menuCloseCallback(Node& panel) { closePopup(panel); }

// The popup is taken off Util's record before the scene changes, because this way out does not go
// through menuCloseCallback.
void MainScene::menuTutorialCallback(MenuItem& sender) {
    confirmPress("Options", "Tutorial");
    util().popPopup();
    prepareToLeave(sender);
    dropMenuArt();
    screens::changeTo(screens::tutorial());
}

void MainScene::menuOpeningCallback(MenuItem& sender) {
    confirmPress("Options", "Opening");
    // Disabled before the change of scene, so that a second press cannot ask for the story again.
    sender.setEnabled(false);
    util().popPopup();
    screens::changeTo(OpeningScene::createScene());
}

} // namespace flockbash
