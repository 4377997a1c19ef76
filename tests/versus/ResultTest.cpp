/*
 * Brings matches to an end, by knock-out or by the five-minute clock, and checks the result views,
 * the gold paid and the way back to the menus. The shorter tests force the ending by setting HP or
 * statistics directly in the scene; the longer ones let simulated players play, in each mode and
 * against both rivals. Each person has to confirm their own result, and a new match can be started
 * only once both menus are back.
 */
#include "VersusGame.h"

#include "common/HelpPanel.h"

#include <gmock/gmock.h>

namespace flockbash {

namespace {

using enum Half;
using testing::ElementsAre;

/// One column of a result view, from the name down.
std::vector<std::string> column(const Game& game, Half reader, float x) {
    std::vector<std::string> texts;
    for (const Label* label : visibleIn<Label>(game, reader)) {
        // The comparison is exact, so a label that is off by a fraction drops out of the list. The
        // order is the one visibleIn gives; nothing is sorted here.
        if (label->x() == x)
            texts.push_back(label->text());
    }
    return texts;
}

TEST(VersusResult, EachPlayerReadsTheirOwnColumnFirstAndIsPaidByTheirLevel) {
    VersusGame game(PlayMode::Extra);
    game.top.chooseLevel(1);
    game.startEmpty();
    // The third figure shown is an average: 100 over 7 attacks gives 14, with the fraction cut
    // off. The bottom side's single shot of five sheep makes its 34 both average and best.
    game.scene.top.stats = {7, 9, 100, 40, 2, 1};
    game.knockOut(Top);
    EXPECT_THAT(column(game, Bottom, 157), ElementsAre("BOTTOM", "1", "5", "34", "34", "0", "0"));
    EXPECT_THAT(column(game, Bottom, 457), ElementsAre("TOP", "7", "9", "14", "40", "2", "1"));
    EXPECT_EQ(column(game, Top, 157), column(game, Bottom, 457));
    EXPECT_EQ(showingIn(game, Bottom, "img_game_win.png").size(), 1u);
    EXPECT_EQ(game.showing("WIN : 1").size(), 1u);

    // Read before either player confirms. The top player's level 1 pays 15 and the bottom player's
    // untouched level 25, which makes 40 in all.
    const int gold = util().gold;
    game.top.confirmResult();
    EXPECT_EQ(Game::stored("gold"), std::to_string(gold + 15));
    EXPECT_EQ(game.sound().music, "snd_back_lobby.mp3");
    // Pausing and returning while the bottom player's result is still open must not cost them the
    // reward.
    game.back();
    game.tapOn("img_game_return.png");

    game.bottom.confirmResult();
    EXPECT_EQ(Game::stored("gold"), std::to_string(gold + 15 + 25));
    EXPECT_EQ(visibleIn<DifficultyBox>(game, Top).at(0)->level(), 1);
}

TEST(VersusResult, SwitchingTheComputerOnAfterAMatchGivesNoSecondMenuAndNoSecondReward) {
    VersusGame game(PlayMode::Hero);
    game.startEmpty();
    game.knockOut(Bottom);
    game.top.confirmResult();
    // The top player is back at the menu while the bottom one still reads the result. The computer
    // now switched on did not play that match, so the bottom player gets the 25 for playing a
    // person, and the top half must not gain another menu.
    game.top.switchComputer();
    const int gold = util().gold;
    game.bottom.confirmResult();
    EXPECT_EQ(util().gold, gold + 25);
    EXPECT_EQ(game.menuCount(), 2);

    // The computer is on already, so start leaves the toggle alone.
    game.startEmpty(Rival::Computer);
    EXPECT_EQ(game.menuCount(), 0);
    game.knockOut(Top);
    EXPECT_FALSE(game.top.seesResult());
    game.bottom.confirmResult();
    // 25 from the first match and 50 for the one against the computer, 75 since the gold was read.
    EXPECT_EQ(util().gold, gold + 25 + 50) << "this time the computer did play";
    EXPECT_TRUE(game.shows("img_tuto_ai.png"));
}

TEST(VersusResult, TheClockCountsDownAndEndsAMatchThatNobodyWins) {
    VersusGame game(PlayMode::Extra);
    // The bottom side keeps its 400 HP, so equal HP makes a draw, and a single point less at the
    // top gives the bottom player the win. In a draw both views read no wins; otherwise only the
    // loser's does.
    for (const int topMental : {400, 399}) {
        game.startEmpty();
        game.scene.top.mental = topMental;
        game.forgetEvents();
        game.wait(299.8);
        EXPECT_FALSE(game.scene.isStop);
        EXPECT_EQ(game.heard("snd_count.mp3"), 9);
        // Passes the end at 300 seconds and leaves some five seconds for the result views to
        // appear.
        game.wait(5.4);
        EXPECT_EQ(game.showing("img_game_draw.png").size(), topMental == 400 ? 2u : 0u);
        EXPECT_EQ(game.showing("WIN : 0").size(), topMental == 400 ? 2u : 1u);
        game.bottom.confirmResult();
        game.top.confirmResult();
    }
}

/// Plays on with nobody ever knocked out, and expects the clock to stop everything at five minutes.
void playOutTheClock(VersusGame& game, const std::vector<VersusPlayer*>& players, double opening) {
    // The condition does work of its own: each time it is asked it refills both sides. That holds
    // off a knock-out only if it is asked again before a side can lose 400 HP.
    ASSERT_TRUE(playVersusUntil(game, players, [&] {
        for (Side* side : game.scene.sides())
            side->mental = 400;
        return game.scene.isStop;
    }));
    EXPECT_NEAR(game.time() - opening, 300, 0.05);
    for (const Side* side : game.scene.sides())
        EXPECT_GT(side->stats.attacks, 0);
    // One more step lets out whatever the ending itself set off, so that the silence is measured
    // from after it.
    game.step();
    game.forgetEvents();
    game.wait(30);
    EXPECT_TRUE(game.events.empty()) << "the computer, the pipe and the powers have all stopped";
    EXPECT_TRUE(game.bottom.seesResult());
}

TEST(VersusResult, TheClockEndsAMatchThatIsPlayedFromFirstToLast) {
    VersusGame game(PlayMode::Classic, heroCount);
    game.start(Rival::Computer);
    playOutTheClock(game, {&game.bottom}, game.time());
}

class VersusMatch : public testing::TestWithParam<std::tuple<PlayMode, Rival>> {};

/// Whether the top half's slots stand upright for the bottom player.
bool topFacesBottom(const VersusGame& game) { return game.scene.top.slot(0).toScreen().yAxis.y > 0; }

Rival otherThan(Rival rival) { return rival == Rival::Person ? Rival::Computer : Rival::Person; }

// The players that the test has to move. Against the computer that is the bottom one alone, as the
// scene plays the top half. The pointers lead into the game and must not outlive it.
std::vector<VersusPlayer*> peopleAgainst(Rival rival, VersusGame& game) {
    if (rival == Rival::Computer)
        return {&game.bottom};
    return {&game.bottom, &game.top};
}

TEST_P(VersusMatch, IsPlayedToAKnockOutAndThenAgainWithTheOtherRival) {
    const auto [mode, firstRival] = GetParam();
    VersusGame game(mode, heroCount, 7 + static_cast<unsigned>(firstRival));
    // Level 2 starts a side at 200 HP, which brings the knock-out sooner.
    game.bottom.chooseLevel(2);
    game.top.chooseLevel(2);
    SheepSequence lastDeal = game.scene.sheepSequence;
    for (const Rival rival : {firstRival, otherThan(firstRival)}) {
        game.start(rival);
        EXPECT_EQ(topFacesBottom(game), rival == Rival::Computer);
        // Stores the new deal and compares it with the one before; in the first round that is the
        // sequence from before the start.
        EXPECT_NE(std::exchange(lastDeal, game.scene.sheepSequence), game.scene.sheepSequence);

        const std::vector<VersusPlayer*> players = peopleAgainst(rival, game);
        ASSERT_TRUE(playVersusToResult(game, players));
        // A side is knocked out once its HP is below 1, so it need not be exactly 0.
        EXPECT_LT(std::min(game.scene.bottom.mental, game.scene.top.mental), 1);
        for (const Side* side : game.scene.sides())
            EXPECT_GT(side->stats.attacks, 0);
        for (VersusPlayer* player : players)
            player->confirmResult();
        EXPECT_EQ(game.menuCount(), 2);
    }
    game.tap(screenCentre);
    EXPECT_TRUE(game.waitForScene("MainScene"));
}

TEST_P(VersusMatch, IsEndedInFullSwingByTheClockAndFollowedByOneWithTheOtherRival) {
    const auto [mode, rival] = GetParam();
    VersusGame game(mode, heroCount, 3 + static_cast<unsigned>(rival));
    // The pipes are shut until the last half minute: it is the piles that take time to simulate.
    game.startEmpty(rival);
    // Taken once play has opened. After the 270 seconds below, thirty are left of the 300 that
    // playOutTheClock measures from here.
    const double opening = game.time();
    game.wait(270);
    for (Side* side : game.scene.sides())
        side->spawnEnabled = true;
    const std::vector<VersusPlayer*> players = peopleAgainst(rival, game);
    playOutTheClock(game, players, opening);
    for (VersusPlayer* player : players)
        player->confirmResult();

    // This match keeps its timers and piles, so an attack from each side shows that play works
    // again after an ending in mid-action.
    game.start(otherThan(rival));
    EXPECT_TRUE(playVersusUntil(game, peopleAgainst(otherThan(rival), game), [&] {
        return game.scene.bottom.stats.attacks > 0 && game.scene.top.stats.attacks > 0;
    }));
}

INSTANTIATE_TEST_SUITE_P(Versus, VersusMatch,
                         testing::Combine(testing::Values(PlayMode::Extra, PlayMode::Classic, PlayMode::Hero),
                                          testing::Values(Rival::Person, Rival::Computer)),
                         [](const auto& test) {
                             // Joined without a separator, because a test name may hold only
                             // letters, digits and underscores.
                             return modeName(std::get<0>(test.param)) +
                                    (std::get<1>(test.param) == Rival::Person ? "Person" : "Computer");
                         });

} // namespace

} // namespace flockbash
