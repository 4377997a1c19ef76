/*
 * Plays the launch sequence and picks the next screen. init() fills the roster, loads the title
 * pictures behind the logo and, if the story has been seen, builds the main menu as well. The
 * logo's action chain then calls nextScene() for the title, and a tap calls it again to leave.
 * Leaving hands over the waiting menu, or creates the story when there is none.
 */
#include "frontend/LogoScene.h"

#include "common/Motions.h"
#include "core/Blocker.h"
#include "core/Screens.h"
#include "core/TextTable.h"
#include "core/Util.h"
#include "frontend/OpeningScene.h"
#include "frontend/Roster.h"
#include "platform/render/Caches.h"
#include "platform/storage/Settings.h"
#include "platform/text/Label.h"

namespace flockbash {

namespace {

constexpr const char* logoPicture = "plenko_logo.jpg";
constexpr const char* backdropPicture = "back_op.jpg";
constexpr const char* guardPicture = "guard.png";

std::string titlePicture() { return "title" + util().langSuffix + ".png"; }

std::array<std::string, 3> titleScreenPictures() { return {backdropPicture, guardPicture, titlePicture()}; }

} // namespace

Ref<Scene> screens::logo() { return LogoScene::createScene(); }

void LogoScene::init() {
    loadRoster();
    // OpeningScene sets this flag when the story ends or is skipped, so a first launch finds it
    // unset.
    if (settings().getBool("isOpening")) {
        waitingMainScene = screens::mainMenu();
        // Building the menu has started its music.
        Util::stopBackgroundMusic();
    }
    // Loading now, while the logo has yet to appear, spares the title a pause for reading files.
    for (const std::string& picture : titleScreenPictures())
        textureCache().get(picture);

    add(ColorLayer::create(color::white));
    add(Sprite::fromFile(logoPicture), {.at = screenCentre, .opacity = 0})
        ->runAction(sequence(fadeIn(1), delay(1), fadeOut(1), call([this] { nextScene(Step::Title); })));
}

void LogoScene::nextScene(Step step) {
    if (step == Step::Title)
        showTitle();
    else
        leave();
}

// The parts arrive in turn: the backdrop from 0 seconds, the guard springing up at 0.7, the title
// at 1 and the prompt at 1.5.
void LogoScene::showTitle() {
    Util::playBackground("snd_back_lobby.mp3");
    add(Sprite::fromFile(backdropPicture), {.at = screenCentre, .scale = 1.1f, .opacity = 0})
        ->runAction(together(fadeIn(0.5f), scaleTo(0.5f, 1)));

    Node* guard = add(Sprite::fromFile(guardPicture), {.at = {307, 0}, .anchor = anchor::bottom});
    guard->setScaleY(0);
    guard->runAction(sequence(delay(0.7f), scaleTo(0.5f, 1, Ease::ElasticOut)));

    Node* title = add(Sprite::fromFile(titlePicture()), {.at = {307, 800}, .scale = 0, .opacity = 0});
    title->runAction(bobForever(2, -3));
    title->runAction(sequence(delay(1), fadeIn(0), springScale(0, 1)));

    addTapPrompt();
}

void LogoScene::addTapPrompt() {
    constexpr float secondsUntilReady = 1.5f;
    TextTable texts;
    texts.load("logo");
    prompt =
        add(Label::create(texts["tap"], {.font = util().fontFile, .size = 45, .outline = {color::black, 3}}),
            {.at = {307, 100}, .anchor = anchor::bottom, .opacity = 0, .name = "text"});
    prompt->runAction(forever(hop(0.7f, 15)));
    prompt->runAction(sequence(delay(secondsUntilReady), fadeIn(0)));

    touchLayer = add(Layer::create(), {.name = "touchLayer"});
    // The tap area stays hidden until the prompt appears, so an early tap cannot cut the title
    // short. It cannot be removed before the timer below uses it, since leave() needs that very
    // tap.
    MenuItem* tapArea = addBlocker(*touchLayer, touchLayer->localBox(), [this] { nextScene(Step::Leave); });
    tapArea->setVisible(false);
    runAction(after(secondsUntilReady, [tapArea] { tapArea->setVisible(true); }));
}

void LogoScene::leave() {
    // Removing the tap area first keeps a second tap from leaving twice.
    touchLayer->removeFromParent();
    prompt->removeFromParent();
    // The fade is given to each child, as opacity does not pass from parent to child.
    for (const Ref<Node>& child : children())
        child->runAction(fadeOut(2));
    runAction(scaleTo(2, 1.5f));
    Util::playEffect("snd_click.mp3");

    textureCache().remove(logoPicture);
    for (const std::string& picture : titleScreenPictures())
        textureCache().remove(picture);

    if (waitingMainScene) {
        // init() silenced the menu's music after building it, so it is started again here.
        Util::playBackground("snd_back_main.mp3");
        screens::changeTo(std::move(waitingMainScene), color::white);
    } else {
        screens::changeTo(OpeningScene::createScene());
    }
}

} // namespace flockbash
