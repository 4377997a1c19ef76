/*
 * Keeps a side's two hero picks and shows them on the pre-game panel. A tap goes through toggle,
 * which settles the place that changes; that place goes on to mark, and the new count to
 * lightLamps. The constructor builds the panel first, since the pick markers live in its grid. One
 * bubble serves the whole panel: showInfo moves it to the pressed tile and refills it.
 */
#include "battle/HeroPicker.h"

#include "common/Effects.h"
#include "common/PreGame.h"
#include "core/Fonts.h"
#include "core/Util.h"

#include <utility>

namespace flockbash {

// Picks A, B, C, D in turn leave A, then A B, then C B, then C D, because the flag flips after
// each new pick and so points at the older one.
std::size_t HeroPicks::toggle(SheepKind kind) {
    if (contains(kind)) {
        const std::size_t place = kinds[0] == kind ? 0 : 1;
        kinds[place].reset();
        // The freed place is filled next. With A B, dropping A sends the next pick to place 0,
        // dropping B sends it to place 1; with none left it is 0 again.
        isSecondPick = kinds[0].has_value();
        return place;
    }
    const std::size_t place = isSecondPick ? 1 : 0;
    kinds[place] = kind;
    isSecondPick = !isSecondPick;
    return place;
}

HeroPicker::HeroPicker(Node& menuLayer, Half half, SheepInfoSource& infoSource,
                       std::function<void(HeroTile&)> onTap) {
    const auto title =
        makeTitlePlate("SELECT HEROES", 25, half == Half::Bottom ? color::titleBlue : color::red, 110);
    const auto addLamp = [&](float x, Vec2 anchor) {
        return title->add(Sprite::fromFrame("img_btn_brown.png"),
                          {.at = {x, title->middle().y}, .anchor = anchor, .scale = 0.4f});
    };
    pickLamp = {addLamp(15, anchor::left), addLamp(title->width() - 15, anchor::right)};
    panel = HeroPanel::addTo(menuLayer, half, title, std::move(onTap));
    pickMarker = {panel.grid.addMarker(0), panel.grid.addMarker(1)};
    // Has to come before the menu is given the bubble, as heroBubble is set in here.
    addBubble(menuLayer);
    panel.grid.menu->setMenuDetailSprite(*heroBubble, infoSource);
}

void HeroPicker::addBubble(Node& menuLayer) {
    constexpr Color brown{105, 45, 17};
    // Out of sight until a hero is pressed.
    Node* holder = menuLayer.add(Node::create(), {.at = {-500, -500}});
    heroBubble = holder->add(NineSlice::create("img_game_textbox.png", {340, 80}), {.at = {170, 56}});
    infoName_ = holder->add(Label::create("", {.font = font::display, .size = 25, .outline = {brown, 3}}),
                            {.at = {55, 61}, .name = "name"});
    infoText_ = holder->add(
        Label::create("", {.font = util().fontFile, .size = 20, .color = brown, .align = Align::Left}),
        {.at = {110, 61}, .anchor = anchor::left, .name = "text"});
    infoText_->setDimensions({220, 60});
}

void HeroPicker::mark(std::size_t place, HeroTile* tile) {
    // The former tile loses its glow and badge before the new one gains them, so a replaced pick
    // keeps no marks.
    if (HeroTile* former = std::exchange(marked_[place], tile)) {
        former->icon->removeChildByName("light");
        former->removeChildByName("levelBack");
    }
    panel.grid.moveMarker(*pickMarker[place], tile);
    if (!tile)
        return;
    setLightAnimation(*tile->icon);
    Node* badge = tile->add(Sprite::fromFrame("img_back_level.png"), {.at = {20, 20}, .name = "levelBack"});
    badge->add(
        Label::create(std::to_string(place + 1), {.font = font::text, .size = 20, .color = {80, 38, 26}}),
        {.at = badge->middle(), .name = "text"});
}

void HeroPicker::lightLamps(int count) {
    // The count runs down along the lamps: 1 turns the left one green and leaves the right one
    // brown.
    for (Sprite* lamp : pickLamp)
        lamp->setFrame(count-- > 0 ? "img_btn_green.png" : "img_btn_brown.png");
}

void HeroPicker::showInfo(const HeroTile& tile, std::string_view text) {
    const bool isOnLeft = tile.x() < 300;
    const float y = std::min(tile.y() + 165 + panel.grid.heroScrollView->contentOffset().y, 340.0f);
    // The holder's x is the bubble's left edge. A tile at x 100 gives 80, one at 400 gives 150, so
    // the 340 wide bubble reaches inwards from either side.
    heroBubble->parent()->setPosition({tile.x() - (isOnLeft ? 20.0f : 250.0f), y});
    heroBubble->parent()->setVisible(true);
    // Mirrors the picture alone. The labels are its siblings in the holder, so their text stays
    // readable.
    heroBubble->setScaleX(isOnLeft ? 1 : -1);
    infoName_->setText(heroName(tile.kind));
    // Undoes the shrinking for an earlier, longer name before this one is fitted.
    infoName_->setScale(1);
    infoName_->shrinkToFit(90);
    infoText_->setText(text);
}

} // namespace flockbash
