// The credits panel: who made the game, a hero tumbling past, and a reward for staying to read.

#include "common/Gold.h"
#include "common/Motions.h"
#include "common/Palette.h"
#include "common/Panels.h"
#include "core/Blocker.h"
#include "core/Fonts.h"
#include "frontend/MainScene.h"
#include "platform/Random.h"
#include "platform/storage/Settings.h"

namespace flockbash {

namespace {

// A heading and the line shown beneath it. Both point to string literals, so nothing here owns or
// frees them.
struct Credit {
    const char* role;
    const char* line;
};

constexpr const char* contributors = "FlockBash contributors";
constexpr std::array<Credit, 5> credits{{
    {"PROGRAMMING", contributors},
    {"GRAPHICS", contributors},
    {"SOUND", contributors},
    {"LANGUAGE", contributors},
    {"CONTACT", "See the README"},
}};
// Continues the last credit: that line's top is at 490 - 80 * 4 = 170 and this one's at 140, so
// the two read as one sentence.
constexpr const char* webLine = "that comes with the game";
constexpr const char* rightsLine = "© The FlockBash contributors";

constexpr Rect creditsArea{{57, 212}, {500, 600}};

void addCreditTexts(Node& box) {
    const float x = box.middle().x;
    const auto addLine = [&](const char* text, const char* font, int size, float top) {
        box.add(Label::create(text, {.font = font, .size = size}), {.at = {x, top}, .anchor = anchor::top});
    };
    box.add(Label::create("CREDITS", {.font = font::display, .size = 40}), {.at = {x, 560}});
    constexpr float rowHeight = 80;
    for (float row = 0; const Credit& credit : credits)
        addLine(credit.role, font::display, 30, 525 - rowHeight * row++);
    for (float row = 0; const Credit& credit : credits)
        addLine(credit.line, font::text, 30, 490 - rowHeight * row++);
    addLine(webLine, font::text, 30, 140);
    box.add(Sprite::fromFile("plenko_logo.png"), {.at = {x, 60}});
    addLine(rightsLine, font::text, 15, 30);
}

// Draws again until it hits an unlocked hero, which gives every owned hero the same chance. It
// needs a filled roster with at least one hero unlocked, or it would not return.
SheepKind randomOwnedHero() {
    for (;;) {
        const SheepKind kind = kindAt(randomBelow(heroCount));
        if (!util().hero(kind).locked)
            return kind;
    }
}

// These two put the carrier at its start and return its way across the box.

ActionPtr startDrop(Node& carrier) {
    // An earlier leap may have left the carrier upside down.
    carrier.setRotation(0);
    // Falls from 1524 to -500, so it starts above the 600-point box and ends below it.
    carrier.setPosition({randomBelow(614), 1524});
    return moveBy(2, {0, -2024});
}

ActionPtr startLeap(Node& carrier, bool isRightwards) {
    carrier.setRotation(randomBelow(2) == 0 ? 180 : 0);
    const int fall = randomBelow(400);
    const int length = 500 + randomBelow(614);
    const int height = 500 + randomBelow(500);
    // Starts beyond the left or right edge, at a height of fall - 200. The jump then comes down by
    // fall, so every leap ends at -200, below the box: with a fall of 300 it goes from 100 to
    // -200.
    carrier.setPosition({isRightwards ? -200 : 814, fall - 200});
    return jumpBy(2, {isRightwards ? length : -length, -fall}, static_cast<float>(height));
}

/// Sends the hero across the box, again and again.
void gameOverAnimation(Node& carrier) {
    // 0 is a drop, 1 a leap to the right and 2 a leap to the left.
    const int kindOfPass = randomBelow(3);
    ActionPtr pass = kindOfPass == 0 ? startDrop(carrier) : startLeap(carrier, kindOfPass == 1);
    const auto rest = static_cast<float>(1 + randomBelow(2));
    // The pass is followed by a rest of 1 or 2 seconds, and then this function picks a new one.
    carrier.runAction(sequence(std::move(pass), after(rest, [&carrier] { gameOverAnimation(carrier); })));
}

} // namespace

void MainScene::menuCreditCallback() {
    confirmPress("Options", "Credit");
    Layer* panel = add(Layer::create(), PanelZ);
    // The reward comes after five seconds with the panel, and no wait is started once it has been
    // paid.
    if (!settings().getBool("isCredit"))
        panel->runAction(after(5, [this, panel] { setCreditReward(*panel); }));
    addBlocker(*panel);

    // Clips the hero at the box's edges, so that it seems to fly in and out of the panel.
    Node* box = panel->add(ClippingNode::create(creditsArea.size), {.at = creditsArea.origin});
    box->add(ColorLayer::create(color::charcoal, creditsArea.size));
    // Waits out of sight until the first pass, two seconds after opening, gives it a starting
    // point.
    Node* carrier = box->add(Node::create(), {.at = {-500, -500}});
    carrier->add(makeHeroSkeleton(randomOwnedHero()))->setAnimation("reverse", true);
    panel->runAction(after(2, [carrier] { gameOverAnimation(*carrier); }));
    addCreditTexts(*box);

    // Added to the panel rather than the box, which would clip it: at 510 by 610 it reaches 5
    // points beyond the box on each side.
    Node* frame = panel->add(NineSlice::create("box_outline.png", creditsArea.size + Size{10, 10}),
                             {.at = creditsArea.middle()});
    addCloseButton(*frame, 15, 1.1f, [panel] { menuCloseCallback(*panel); });
}

void MainScene::setCreditReward(Node& panel) {
    Util::playEffect("snd_click.mp3");
    // menuCreditCallback() checks this flag, so later openings of the panel bring no second
    // reward.
    settings().setBool("isCredit", true);
    refreshGold(util().goldPlus(thankYouGold));

    Node* shine =
        panel.add(Sprite::fromFrame("img_game_shine.png"), {.at = screenCentre, .scale = 0, .z = 10});
    shine->runAction(scaleTo(0.5f, 1, Ease::BackOut));
    shine->runAction(spinForever(5));
    panel.add(makeCoin(thankYouGold), {.at = screenCentre, .z = 10})->runAction(coinBounce());
}

} // namespace flockbash
