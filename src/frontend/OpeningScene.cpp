/*
 * Tells the opening story as a chain of numbered steps, one second apart. nextScene() shows the
 * picture for a step and sets a timer for the next, except at two pauses, where a tap restarts the
 * chain, and at the finale, which ends it. Each picture is tagged with its step number, and later
 * steps use that tag to calm, dim or remove it. The finale and the skip button both finish in
 * endScene(), which records the story as seen and opens the tutorial or the main menu.
 */
#include "frontend/OpeningScene.h"

#include "common/Palette.h"
#include "core/Blocker.h"
#include "core/Fonts.h"
#include "core/MyMenuItem.h"
#include "core/Screens.h"
#include "core/Util.h"
#include "platform/Format.h"
#include "platform/actions/Actions.h"
#include "platform/render/Caches.h"
#include "platform/storage/Settings.h"

namespace flockbash {

namespace {

// These steps show no new page of their own until the finale. The pages lie between them: 1 to 4,
// 6 to 9, then 11 and 12.
constexpr int firstPause = 5;
constexpr int secondPause = 10;
constexpr int finale = 13;

constexpr Vec2 topPanel{307, 853};
constexpr Vec2 bottomPanel{307, 170.6f};
constexpr Vec2 firstShiverer{427, 481.8f};
constexpr Vec2 secondShiverer{180, 591.8f};

// Five small dips of 2 with no travel, then half a second of rest. Each round ends where it began,
// so the picture does not creep away.
ActionPtr shiver() { return forever(sequence(jumpBy(0.5f, {}, -2, 5), delay(0.5f))); }

ActionPtr rattle() {
    return forever(sequence(repeat(2, sequence(rotateTo(0, 1), delay(0.05f), rotateTo(0, -1), delay(0.05f))),
                            rotateTo(0, 0), delay(0.5f)));
}

ActionPtr bargeIn(float distance) { return moveBy(0.3f, {distance, 0}, Ease::BackOut); }

/// `direction` is 1 for rightwards and -1 for leftwards.
ActionPtr slideInAndDrift(float direction) {
    // Starting at 764 with a direction of -1, the picture rushes to 514 in half a second and then
    // drifts to 414 over five more.
    return sequence(moveBy(0.5f, {250 * direction, 0}), moveBy(5, {100 * direction, 0}));
}

} // namespace

void OpeningScene::init() {
    frameCache().addSheet("img_box");
    Util::playBackground("snd_back_main.mp3");
    // The skip button lies above both the pages and the tap layer, so it also works during a
    // pause.
    skipMenu = add(Menu::create(), {.z = 100, .name = "menu"});
    skipMenu->add(MyMenuItem::create("box_yellow.png", {120, 60},
                                     [this](MenuItem& sender) { menuSkipCallback(sender); }, "SKIP",
                                     {.font = font::display, .size = 32, .color = {202, 29, 0}}),
                  {.at = {609, 1019}, .anchor = anchor::topRight});
    runAction(after(2, [this] { nextScene(1); }));
}

void OpeningScene::nextScene(int step) {
    switch (step) {
    // Returning here sets no timer, which is what holds the story until a tap.
    case firstPause: return waitForTap(0);
    case secondPause: return waitForTap(1);
    case finale: return showFinale(step);
    }

    if (step < firstPause)
        showFirstScreen(step);
    else if (step < secondPause)
        showSecondScreen(step);
    else
        showLastScreen(step);
    runAction(after(1, [this, step] { nextScene(step + 1); }));
}

void OpeningScene::showFirstScreen(int step) {
    switch (step) {
    case 1: fadeInPage(step, 0, topPanel); break;
    case 2: fadeInPage(step, 2, firstShiverer)->runAction(shiver()); break;
    case 3: addPage(step, 1, {.at = {-180, 521.8f}, .scale = 1.4f})->runAction(bargeIn(400)); break;
    case 4:
        // The first picture stops trembling as the fourth lands. By now its half-second fade has
        // long finished, so stopping its actions does not leave it half transparent.
        calmPage(2, firstShiverer);
        addPage(step, 3, {.at = bottomPanel - Vec2{300, 300}})->runAction(jumpTo(0.3f, bottomPanel, 200));
        break;
    }
}

void OpeningScene::showSecondScreen(int step) {
    switch (step) {
    case 6:
        // The first screen's four pages are cleared by their step numbers before the second screen
        // begins.
        removePages(1, 4);
        fadeInPage(step, 4, topPanel);
        break;
    case 7: fadeInPage(step, 5, secondShiverer)->runAction(shiver()); break;
    case 8: addPage(step, 6, {.at = {794, 471.8f}, .scale = 1.4f})->runAction(bargeIn(-400)); break;
    case 9:
        calmPage(7, secondShiverer);
        addPage(step, 7, {.at = bottomPanel, .scale = 0})
            ->runAction(together(scaleTo(0.5f, 1, Ease::ElasticOut), rattle()));
        break;
    }
}

void OpeningScene::showLastScreen(int step) {
    switch (step) {
    case 11:
        removePages(6, 9);
        fadeInPage(step, 8, {-150, 772})->runAction(slideInAndDrift(1));
        break;
    case 12: fadeInPage(step, 9, {764, 252})->runAction(slideInAndDrift(-1)); break;
    }
}

void OpeningScene::showFinale(int step) {
    // The zoom would take 3 seconds, but the scene ends after 2, just as the white layer becomes
    // opaque, so the picture is still growing when it vanishes.
    fadeInPage(step, 10, screenCentre)->runAction(scaleTo(3, 2));
    for (const int earlier : {11, 12})
        childByTag(earlier)->runAction(fadeTo(0.2f, dimmed));
    // With the button gone, a late skip cannot end the scene a second time.
    skipMenu->setVisible(false);
    add(ColorLayer::create(color::white.withAlpha(0)))->runAction(sequence(delay(1), fadeIn(1)));
    runAction(after(2, [this] { endScene(); }));
}

Node* OpeningScene::addPage(int step, int picture, Placement placement) {
    // The tag is the step, not the picture's number: step 6 shows picture 4, for example.
    placement.tag = step;
    return add(Sprite::fromFile(formatted("img_op%d.png", picture)), placement);
}

Node* OpeningScene::fadeInPage(int step, int picture, Vec2 at) {
    Node* page = addPage(step, picture, {.at = at, .opacity = 0});
    page->runAction(fadeIn(0.5f));
    return page;
}

void OpeningScene::calmPage(int step, Vec2 home) {
    Node* page = childByTag(step);
    page->stopAllActions();
    // The shiver may be stopped in mid-jump, so the picture is put back in its place.
    page->setPosition(home);
}

void OpeningScene::removePages(int firstStep, int lastStep) {
    for (int step = firstStep; step <= lastStep; ++step)
        removeChildByTag(step);
}

void OpeningScene::waitForTap(int pause) {
    touchPage = add(Layer::create(), 5);
    addBlocker(*touchPage, touchPage->localBox(), [this](MenuItem& sender) {
        // The pause number travels as the blocker's tag, and menuNextCallback() reads it back to
        // learn where to resume: 0 leads to step 6 and 1 to step 11.
        menuNextCallback(sender);
    })->setTag(pause);
    touchPage
        ->add(Label::create("TOUCH!", {.font = font::display, .size = 40, .outline = {color::black, 3}}),
              {.at = {604, 5}, .anchor = anchor::bottomRight})
        ->runAction(forever(sequence(fadeIn(0), fadeOut(0.7f))));
}

void OpeningScene::menuNextCallback(MenuItem& sender) {
    const int pausedStep = sender.tag() == 0 ? firstPause : secondPause;
    touchPage->removeFromParent();
    nextScene(pausedStep + 1);
}

void OpeningScene::menuSkipCallback(MenuItem& sender) {
    // A second tap during the change of screens would otherwise run the ending again.
    sender.setEnabled(false);
    endScene();
}

void OpeningScene::endScene() {
    // The step timers are this layer's own actions. Without this, a skipped story would go on
    // adding pages while the next screen fades in.
    stopAllActions();
    frameCache().removeSheet("img_box");
    textureCache().clear();
    settings().setBool("isOpening", true);
    // The flag is written out before the next screen is built, so the story counts as seen even if
    // the game is closed right after.
    settings().flush();

    if (settings().getBool("isTutorial")) {
        screens::changeTo(screens::mainMenu(), color::white);
        return;
    }
    // The caches have just been emptied and the main menu, which loads its own sheets, is being
    // bypassed, so the tutorial's are loaded here.
    for (const char* sheet : {"img_box", "img_game", "img_sheep"})
        frameCache().addSheet(sheet);
    screens::changeTo(screens::tutorial(), color::white);
}

} // namespace flockbash
