/*
 * Shows a mode's rules over a half and remembers that the player has closed them. One table gives
 * each mode its name, picture and settings key, and the other functions look these up by mode.
 * Both ways of opening build the same panel and send the same event. A tap on the backdrop closes
 * it, and only then is the key set, so help that was never closed opens by itself again.
 */
#include "common/HelpPanel.h"

#include "common/Half.h"
#include "common/Palette.h"
#include "core/Blocker.h"
#include "platform/actions/Actions.h"
#include "platform/render/Caches.h"
#include "platform/storage/Settings.h"

namespace flockbash {

namespace {

struct HelpTopic {
    const char* name;
    const char* picture;
    const char* seenKey;
};

// The mode's number is the index, so the rows must stay in the order of PlayMode. A number past
// the last row makes at() throw.
const HelpTopic& topicOf(PlayMode mode) {
    static constexpr std::array<HelpTopic, 5> topics{{
        {"Stream", "img_tuto_stream", "isStreamTutorial"},
        {"Extra", "img_tuto_extra", "isExtraTutorial"},
        {"Classic", "img_tuto_classic", "isClassicTutorial"},
        {"Hero", "img_tuto_hero", "isHeroTutorial"},
        {"Run", "img_tuto_run", "isRunTutorial"},
    }};
    return topics.at(static_cast<std::size_t>(mode));
}

// The name depends on the current language suffix, so dropping the picture finds it only under the
// suffix that it was loaded with.
std::string pictureFile(PlayMode mode) { return topicOf(mode).picture + util().langSuffix + ".png"; }

void removeTutorial(Node& panel, PlayMode mode) {
    // The panel waits as long as its children take to fade, so that it doesn't vanish before them.
    panel.runAction(sequence(delay(0.3f), removeSelf()));
    for (const Ref<Node>& child : panel.children())
        child->runAction(fadeOut(0.3f));
    settings().setBool(topicOf(mode).seenKey, true);
    settings().flush();
}

void openHelpPanel(Node& parent, int z, PlayMode mode) {
    Util::sendAnalastic("GameScene", modeName(mode), "Tutorial");
    Node* panel = parent.add(Node::create(), z);
    Node* back = panel->add(ColorLayer::create(color::shade, halfSize), {.name = "back"});
    addBlocker(*back, back->localBox(), [panel, mode] { removeTutorial(*panel, mode); });
    panel->add(Sprite::fromFile(pictureFile(mode)), {.at = halfCentre, .name = "tuto"});
}

} // namespace

std::string modeName(PlayMode mode) { return topicOf(mode).name; }

Ref<MyMenuItem> makeHelpButton(MenuCallback callback) {
    auto button = MyMenuItem::create("img_btn_info.png", std::move(callback));
    button->setScale(1.3f);
    return button;
}

void showHelpPanel(Node& parent, int z, PlayMode mode) {
    openHelpPanel(parent, z, mode);
    Util::playEffect("snd_confirm.mp3");
}

void showHelpPanelIfUnseen(Node& parent, int z, PlayMode mode) {
    if (!settings().getBool(topicOf(mode).seenKey))
        openHelpPanel(parent, z, mode);
}

void dropHelpPicture(PlayMode mode) { textureCache().remove(pictureFile(mode)); }

} // namespace flockbash
