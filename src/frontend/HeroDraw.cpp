// GET HERO: gold for a random hero, and the show that reveals it.

#include "common/Gold.h"
#include "common/Motions.h"
#include "core/Blocker.h"
#include "core/Fonts.h"
#include "frontend/LayerCollection.h"
#include "frontend/MainScene.h"
#include "frontend/Roster.h"
#include "platform/Random.h"

namespace flockbash {

namespace {

/// How long the house trembles before the hero comes out.
constexpr float suspenseSeconds = 2;

// The picture is anchored at its foot, so squashing it moves the roof while the base stays put.
// Each repeat lasts 0.1 seconds, and 20 of them make 2 seconds, the same as suspenseSeconds;
// change one and the other must follow. The house then springs back to full size as the hero
// appears.
void addTremblingHouse(Node& farm) {
    constexpr Vec2 squashed{1, 0.96f};
    Node* house = farm.add(Sprite::fromFrame("house_home.png"), {.at = {307, 340}, .anchor = anchor::bottom});
    house->setScale(squashed);
    house->runAction(sequence(
        repeat(20, sequence(delay(0.05f), scaleTo(0, Vec2{1, 0.97f}), delay(0.05f), scaleTo(0, squashed))),
        scaleTo(0.5f, 1, Ease::ElasticOut)));
}

} // namespace

void MainScene::addGetHeroButton() {
    auto button = MyMenuItem::create(
        "box_yellow.png", {200, 90}, [this] { menuGetHeroCallback(); }, "GET HERO",
        {.font = font::display, .size = 30, .color = {237, 0, 0}, .outline = {color::white, 2}});
    // Each of the button's images gets its own price row, since one image at a time stands for the
    // button.
    for (Sprite* image : button->images()) {
        image->childByName("text")->setY(60);
        addPriceRow(*image, heroPrice, 38, 30);
    }
    button->add(Node::create(), {.at = {0, 45}, .rotation = -90})
        ->add(Sprite::fromFrame("img_game_sam.png"))
        ->runAction(pointerHops());
    getHeroItem = goldBox->add(Menu::create())
                      ->add(button, {.at = {-5, 0}, .anchor = anchor::bottomRight, .scale = 0.5f});
}

void MainScene::menuGetHeroCallback() {
    // showGold() hides the button below this price, but the purchase checks again before it takes
    // any gold.
    if (util().gold < heroPrice)
        return;
    refreshGold(util().gold - heroPrice);
    Util::sendAnalastic("MainScene", "GetHero", "");
    Util::playEffect("snd_click_upgrade.mp3");
    showGetHeroAnimation(kindAt(starterHeroCount + randomBelow(heroCount - starterHeroCount)));
}

void MainScene::showGetHeroAnimation(SheepKind kind) {
    // The hero is granted before the show starts, so what follows is display and not part of the
    // purchase.
    grantHero(kind);
    // The button also works while the collection is open, so an open one is reused. The weak
    // pointer is empty once that popup has closed.
    if (!collection)
        openCollection();
    collection->setHero(kind);
    Util::pauseBackgroundMusic();
    Util::playEffect("snd_good.mp3");

    Layer* reveal = add(Layer::create(), PanelZ);
    addBlocker(*reveal);
    Node* farm =
        reveal->add(Sprite::fromFile(backdropPicture), {.at = {0, backdropY}, .anchor = anchor::bottomLeft});
    addTremblingHouse(*farm);

    constexpr Vec2 doorstep{307, 320};
    Node* shadow =
        farm->add(Sprite::fromFile("shadow.png"), {.at = doorstep, .scale = 0.6f, .visible = false});
    Skeleton* hero = farm->add(makeHeroSkeleton(kind, 0.8f), {.at = doorstep, .visible = false});
    hero->setAnimation("lv up", true);
    // This timer belongs to the scene and holds plain pointers into the reveal layer. It fires at
    // 2 seconds, well before that layer goes at 5.
    runAction(after(suspenseSeconds, [this, hero, shadow, kind] {
        Util::playEffect("snd_click.mp3");
        hero->setVisible(true);
        shadow->setVisible(true);
        makeSheep(kind);
    }));

    Node* flash = reveal->add(ColorLayer::create(color::white.withAlpha(0)), 10);
    // A sudden white flash at 2 seconds covers the hero's entrance and clears in 0.2. The closing
    // step waits another 2.8, so the layer goes at 5 seconds.
    flash->runAction(sequence(delay(suspenseSeconds), fadeIn(0), fadeOut(0.2f), after(2.8f, [reveal] {
                                  Util::resumeBackgroundMusic();
                                  reveal->removeFromParent();
                              })));
}

} // namespace flockbash
