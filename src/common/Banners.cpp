/*
 * Works out who won a match and shows it. A caller gets the winner from the two scores and hands
 * it to the banners, which build one tagged layer for each half and drop a picture onto it. The
 * winner's layer also gets rays and stars, timed to begin just after the picture has landed.
 */
#include "common/Banners.h"

#include "common/Effects.h"
#include "common/Motions.h"
#include "core/Util.h"
#include "platform/scene/Layer.h"

namespace flockbash {

namespace {

constexpr Vec2 bannerRest{307, 280};

void celebrate(Node& layer) {
    Node* rays = layer.add(Sprite::fromFrame("img_game_shine.png"), {.at = bannerRest, .opacity = 0});
    rays->runAction(spinForever(5));
    rays->runAction(sequence(delay(0.7f), fadeIn(0)));
    // The stars of nextStar run as an action of their own, so this sequence goes straight on to
    // ten more from the banner's place.
    layer.runAction(sequence(after(0.7f, [&layer] { nextStar(layer); }),
                             repeat(10, call([&layer] { makeStar(layer, bannerRest); }))));
}

void dropBanner(Node& layer, const char* frame) {
    constexpr Vec2 drop{0, -100};
    // Starts 100 points above its rest, at y 380, and comes down to 280 in half a second.
    Node* banner = layer.add(Sprite::fromFrame(frame), {.at = bannerRest - drop, .opacity = 0, .z = 20});
    banner->runAction(together(fadeIn(0.5f), moveBy(0.5f, drop)));
    banner->runAction(bobForever(1, 5));
}

} // namespace

std::optional<Half> winnerOf(int bottomScore, int topScore) {
    if (bottomScore == topScore)
        return std::nullopt;
    return bottomScore > topScore ? Half::Bottom : Half::Top;
}

void playEndFanfare() {
    Util::pauseBackgroundMusic();
    Util::playEffect("snd_factory.mp3");
    Util::playEffect("snd_good.mp3");
}

void showResultBanners(Node& scene, std::optional<Half> winner, bool isTopAuto) {
    for (const Half half : bothHalves) {
        Layer* layer = scene.add(Layer::create(), {.z = 3, .tag = bannerTag(half)});
        if (half == Half::Top && isTopAuto)
            layer->setY(screenCentre.y);
        else
            layer->setRotation(facing(half));

        // An empty winner equals neither half, so a draw has no celebration.
        if (winner == half)
            celebrate(*layer);
        // The draw must be tested first, or both halves would be told that they lost.
        dropBanner(*layer, !winner          ? "img_game_draw.png"
                           : winner == half ? "img_game_win.png"
                                            : "img_game_lose.png");
    }
}

} // namespace flockbash
