/*
 * Draws gold in its several forms: a coin with an amount, a price on a button and the plate with
 * the player's total. Paying a reward changes the stored total but not a plate already on show, so
 * whoever owns one has to refresh it afterwards.
 */
#include "common/Gold.h"

#include "common/Motions.h"
#include "core/Fonts.h"
#include "core/Util.h"
#include "platform/Format.h"

namespace flockbash {

Ref<Sprite> makeCoin(int amount, float labelY) {
    auto coin = Sprite::fromFrame("img_gold.png");
    coin->add(
        Label::create(formatted("x%d", amount),
                      {.font = font::text, .size = 35, .color = color::black, .outline = {color::white, 3}}),
        {.at = {coin->middle().x, labelY}, .anchor = anchor::top});
    return coin;
}

ActionPtr coinBounce() { return sequence(hop(0.4f, 50), hop(0.2f, 10), hop(0.1f, 5)); }

// The gold is added before the coin is shown, so the payment doesn't wait for the animation. The
// coin stays on the parent after its 0.7 s of hops.
void showReward(Node& parent, Vec2 at, int amount) {
    util().addGold(amount);
    parent.add(makeCoin(amount), {.at = at, .anchor = anchor::bottom})->runAction(coinBounce());
}

void addPriceRow(Node& image, int price, int fontSize, float y) {
    constexpr float coinRoom = 40;
    auto cost =
        Label::create(std::to_string(price), {.font = font::text, .size = fontSize, .color = {114, 68, 68}});
    // Coin and price are centred as one block. On an image 200 wide, a price 60 wide puts the coin
    // at 50 and the price from 90 to 150, which leaves 50 on either side.
    const float left = (image.width() - cost->width() - coinRoom) / 2;
    image.add(Sprite::fromFrame("img_gold.png"),
              {.at = {left, y}, .anchor = anchor::left, .scale = 0.4375f, .name = "img"});
    image.add(cost, {.at = {left + coinRoom, y}, .anchor = anchor::left, .name = "cost"});
}

GoldBox::GoldBox() : NineSlice("box_dbrown_thick.png", {130, 45}) {
    add(Sprite::fromFrame("img_gold0.png"), {.at = {15, middle().y}, .scale = 0.7f});
    goldLabel = add(Label::create("", {.font = font::text, .size = 27, .outline = {color::black, 1}}),
                    {.at = {width() - 10, middle().y}, .anchor = anchor::right});
    refresh();
}

void GoldBox::refresh() {
    goldLabel->setText(Util::convertBigNumber(util().gold));
    // Has to follow setText, since the width to fit depends on the new digits.
    goldLabel->shrinkToFit(80);
}

} // namespace flockbash
