/*
 * Supplies the shared parts of popups: the dimmed background, the title, the close button and the
 * closing itself. addCloseButton puts an entry on the popup stack and closePopup takes one off, so
 * the two belong together.
 */
#include "common/Panels.h"

#include "common/Palette.h"
#include "core/Blocker.h"
#include "core/Fonts.h"
#include "platform/host/HostBridge.h"

namespace flockbash {

Node* addDimLayer(Node& parent, int z) {
    Node* layer = parent.add(ColorLayer::create(color::shade), z);
    addBlocker(*layer);
    return layer;
}

TextStyle headingStyle(int size) {
    constexpr Color edge{189, 34, 0};
    return {.font = font::display,
            .size = size,
            .color = {255, 180, 0},
            .outline = {edge, 3},
            .shadow = Shadow{edge, {0, -1}}};
}

void addPanelTitle(Node& panel, std::string_view title) {
    // The label is made before its plate because the plate's width comes from it: a title 200 wide
    // gets a plate of 300.
    auto label = Label::create(title, headingStyle(40));
    Node* plate = panel.add(NineSlice::create("box_title.png", {label->width() + 100, 100}),
                            {.at = {panel.middle().x, panel.height() - 50}, .anchor = anchor::bottom});
    plate->add(label, {.at = plate->middle()});
}

Menu* addCloseButton(Node& panel, float inset, float scale, const std::function<void()>& close) {
    Menu* menu = panel.add(Menu::create(), 3);
    MenuItem* button = menu->add(MyMenuItem::create("img_close.png", close),
                                 {.at = {panel.width() - inset, panel.height() - inset}, .scale = scale});
    // The stack gets the same function as the button, so both ways of closing do the same work.
    util().pushPopup(*button, close);
    return menu;
}

void closePopup(Node& root) {
    Util::playEffect("snd_confirm1.mp3");
    root.removeFromParent();
    util().popPopup();
}

void requestHostService(Node& scene, const std::string& message) {
    // The handler is registered before the message goes out, so that a quick answer already finds
    // it.
    HostBridge::addHandler("MailSelectors", message, scene);
    HostBridge::sendMessage(message);
}

} // namespace flockbash
