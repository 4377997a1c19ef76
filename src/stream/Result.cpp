// After the final round: the banners, the win counts and what the result views show and pay.

#include "stream/GameStreamScene.h"

#include "common/Banners.h"
#include "common/NameLabels.h"
#include "core/Fonts.h"
#include "platform/actions/Actions.h"

namespace flockbash {

namespace {

// `x` is the column's centre. The title hangs below the line and the number stands on top of it.
void addPointColumn(Node& view, float x, int points) {
    constexpr Size line{150, 2};
    const auto lettering = [](int size) {
        return TextStyle{.font = font::text, .size = size, .outline = {color::black, 1}};
    };
    // Shifted left by half its width to centre it: for an x of 200 the line runs from 125 to 275.
    view.add(ColorLayer::create(color::white, line), {.at = {x - line.width / 2, 220}});
    view.add(Label::create("POINT", lettering(40)), {.at = {x, 215}, .anchor = anchor::top});
    view.add(Label::create(std::to_string(points), lettering(80)),
             {.at = {x, 225}, .anchor = anchor::bottom});
}

} // namespace

// Runs while matchEnd is being constructed, before later members such as isTopAuto are
// initialized. It therefore only builds callbacks, which read the points when they are called.
MatchEnd::Rules GameStreamScene::matchEndRules() {
    const auto fillResultView = [this](Node& view, Half owner) {
        // Each view shows both sides' points, and columnX places them as seen by the view's owner.
        for (const Half column : {owner, opposite(owner)})
            addPointColumn(view, MatchEnd::columnX(owner, column), sideOf(column).point);
    };
    return {.namesY = 350,
            .coinDrop = 10,
            .fillResultView = fillResultView,
            .reward = [this](Half half) { return stream::goldFor(sideOf(half).point); },
            .showMenuView =
                [this](Half half) { half == Half::Bottom ? showBottomMenuView() : showTopMenuView(); }};
}

void GameStreamScene::endGame() {
    for (Side* side : sides()) {
        side->board->clearLabels();
        // nextRound has drawn bonusSlot before the final round, so it holds a value by now.
        side->board->removeBonus(*bonusSlot);
    }
    // Stops the meters' redrawing. nextRound waits a second before endGame, which leaves update
    // time to show the last sum.
    unscheduleUpdate();
    playEndFanfare();

    const std::optional<Half> winner = winnerOf(bottom.point, top.point);
    // Without a winner neither count moves.
    if (winner)
        ++sideOf(*winner).winCount;
    matchEnd.showBanners(winner, isTopAuto);
    runAction(after(5, [this] { showMenuView(); }));
}

void GameStreamScene::showMenuView() {
    Util::resumeBackgroundMusic();
    showWinCounts(*bottom.nameLabel, bottom.winCount, *top.nameLabel, top.winCount, isTopAuto);
    matchEnd.showResultViews();
}

} // namespace flockbash
