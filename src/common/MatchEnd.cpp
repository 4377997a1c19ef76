/*
 * Takes the two halves from the end of a game back to their pre-game menus. showBanners must run
 * first, because the views, the reward and the way back read the winner and the computer flag that
 * it stores. A press on OK leads through confirm to resetGame for that half alone, so two human
 * players can return at different times.
 */
#include "common/MatchEnd.h"

#include "common/Banners.h"
#include "common/Gold.h"
#include "common/NameLabels.h"
#include "core/Fonts.h"
#include "core/MyMenuItem.h"
#include "core/Util.h"
#include "platform/actions/Actions.h"

namespace flockbash {

void MatchEnd::showBanners(std::optional<Half> winner, bool isTopAuto) {
    winner_ = winner;
    computerPlayed_ = isTopAuto;
    showResultBanners(scene_, winner, isTopAuto);
}

void MatchEnd::showResultViews() {
    showBottomResultView();
    if (!computerPlayed_)
        showTopResultView();
}

void MatchEnd::showResultView(Half owner, Confirm onOk) {
    Layer* view = scene_.add(Layer::create(), {.rotation = facing(owner), .z = 10});
    viewOf(owner) = view;
    view->add(ColorLayer::create(color::black.withAlpha(200), halfSize));
    for (const Half column : {owner, opposite(owner)}) {
        view->add(Label::create(playerName(column, computerPlayed_), {.font = font::text,
                                                                      .size = 30,
                                                                      .outline = {color::black, 1},
                                                                      .shadow = Shadow{.offset = {0, -2}}}),
                  {.at = {columnX(owner, column), rules_.namesY}});
    }
    rules_.fillResultView(*view, owner);
    if (winner_)
        view->add(Sprite::fromFrame("img_grade29.png"),
                  {.at = {columnX(owner, *winner_), rules_.namesY + 40}});

    const auto callback = [this, onOk](MenuItem& sender) { (this->*onOk)(sender); };
    view->add(Menu::create())
        ->add(MyMenuItem::create(
                  "box_yellow.png", {150, 70}, callback, "OK",
                  {.font = font::display, .size = 35, .color = color::red, .outline = {color::white, 3}}),
              {.at = {307, 80}});
}

void MatchEnd::confirm(Half owner, MenuItem& ok, Reset reset) {
    // The button goes at once, so that a second tap during the three seconds before the reset
    // cannot start the reward again.
    ok.setEnabled(false);
    ok.setVisible(false);
    // Against the computer no top view opens, so the bottom player's OK shows both sides' gold:
    // rewards of 30 and 20 appear as 50.
    const int amount = rules_.reward(owner) + (computerPlayed_ ? rules_.reward(Half::Top) : 0);
    showReward(*viewOf(owner), ok.position() - Vec2{0, rules_.coinDrop}, amount);
    scene_.runAction(after(3, [this, reset] { (this->*reset)(); }));
}

void MatchEnd::resetGame(Half owner) {
    // Read before any banner is removed: the other half's banner still standing means that this
    // side is the first back. Against the computer the top banner goes further down, and a later
    // look would miss it.
    const bool isFirstBack = scene_.childByTag(bannerTag(opposite(owner))) != nullptr;
    const auto returnToMenu = [this](Half half) {
        scene_.removeChildByTag(bannerTag(half));
        rules_.showMenuView(half);
    };

    viewOf(owner)->removeFromParent();
    Util::playEffect("snd_confirm.mp3");
    returnToMenu(owner);
    if (computerPlayed_)
        returnToMenu(Half::Top);
    if (isFirstBack)
        Util::playBackground("snd_back_lobby.mp3");
}

} // namespace flockbash
