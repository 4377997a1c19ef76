// The end of a match: the banners, the win counts and what the result views show and pay.

#include "versus/GameMultiScene.h"

#include "common/Banners.h"
#include "common/NameLabels.h"
#include "core/Fonts.h"
#include "platform/Format.h"
#include "platform/actions/Actions.h"
#include "versus/Rules.h"

namespace flockbash {

namespace {

// Has to agree with the values in resultRows and with the texts result0 to result5, which
// addStatistics looks up by row number.
constexpr int rowCount = 6;

// The order of the values is the order of the rows on the view. A side that never attacked divides
// by 1, which gives an average of 0. The division drops the fraction: 68 over 3 attacks shows 22.
std::array<int, rowCount> resultRows(const Stats& stats) {
    const int averagePower = stats.totalPower / std::max(stats.attacks, 1);
    return {stats.attacks,        stats.largestSlot,    averagePower,
            stats.strongestCombo, stats.cancelledFires, stats.heroesUsed};
}

void addCell(Node& view, std::string_view text, const std::string& fontFile, float x, int row) {
    view.add(Label::create(text, {.font = fontFile, .size = 25, .outline = {color::black, 1}}),
             {.at = {x, 340 - 35 * row}});
}

} // namespace

// These are callbacks so that the HP limits and statistics are read when the results are shown,
// not when the rules are handed over.
MatchEnd::Rules GameMultiScene::matchEndRules() {
    return {.namesY = 380,
            .coinDrop = 20,
            .fillResultView = [this](Node& view, Half owner) { addStatistics(view, owner); },
            .reward = [this](Half half) { return versus::goldFor(side(half).maxMental); },
            .showMenuView =
                [this](Half half) { half == Half::Bottom ? showBottomMenuView() : showTopMenuView(); }};
}

void GameMultiScene::endGame() {
    // Without this a second call for the same match would count another win and book the result
    // views twice.
    if (isStop)
        return;
    // Taps still planned refer to sheep of this match, and must not reach the next one.
    aiTapQueue.clear();
    stopGame();
    playEndFanfare();

    const std::optional<Half> winner = winnerOf(bottom.mental, top.mental);
    // A draw has no winner, and then neither count rises.
    if (winner)
        ++seatOf(side(*winner)).winCount;
    matchEnd.showBanners(winner, isTopAuto);
    runAction(after(5, [this] { showMenuView(); }));
}

void GameMultiScene::showMenuView() {
    Util::resumeBackgroundMusic();
    matchClock->parent()->setVisible(false);
    showWinCounts(*bottomSeat.winLabel, bottomSeat.winCount, *topSeat.winLabel, topSeat.winCount, isTopAuto);
    matchEnd.showResultViews();
}

void GameMultiScene::addStatistics(Node& view, Half owner) {
    for (int row = 0; row < rowCount; ++row) {
        addCell(view, textDictionary[formatted("result%d", row)], util().fontFile, 307, row);
        // Each line lies 18 below the text of its row, and the last row has none: six rows, five
        // lines.
        if (row < rowCount - 1)
            view.add(ColorLayer::create(color::white, {500, 2}), {.at = {57, 322 - 35 * row}});
    }
    // The view's owner comes first, but columnX decides where a column stands, given whose view it
    // is.
    for (const Half column : {owner, opposite(owner)}) {
        for (int row = 0; const int value : resultRows(side(column).stats))
            addCell(view, std::to_string(value), font::text, MatchEnd::columnX(owner, column), row++);
    }
}

} // namespace flockbash
