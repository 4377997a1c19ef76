/*
 * Plays full matches of three rounds by tapping slots or by letting the belts place the boxes, and
 * checks scores, results, gold and pauses. playAndCount waits for both rows to fill in each round
 * and adds up their worth from what is on screen. expectResult then compares those totals with the
 * result as one player reads it. The scoring is repeated here on purpose, so the game's own rules
 * are not used to check themselves.
 */
#include "StreamGame.h"

#include "platform/Format.h"

namespace flockbash {

namespace {

using enum Half;

const std::vector<Half> twoPlayers{Bottom, Top};

/// What a full row pays, worked out apart from the game: it falls into runs wherever a number drops.
int worthOf(const StreamBoard& board) {
    // Indexed by the length of a run. It goes up to 11 because a row of ten with the bonus slot
    // counts as eleven.
    constexpr std::array pay{0, 1, 5, 15, 30, 50, 80, 120, 170, 230, 300, 400};
    int sum = 0;
    int length = 0;
    int previous = 0;
    for (const StreamSlot* slot : board.slots) {
        const std::string& text = slot->sheep->label->text();
        // A wild sheep shows no number, so the one it stands for is taken from the slot.
        const int number = text == "??" ? slot->slotNumberTag() : std::stoi(text);
        // Equal numbers stay in one run. The row 1 2 3 4 5 3 4 5 6 7 breaks at the second 3 and
        // pays 50 + 50; a bonus slot in the second half makes that run 6 long, for 50 + 80.
        if (number < previous)
            sum += pay.at(std::exchange(length, 0));
        length += slot->childByName("bonus") ? 2 : 1;
        previous = number;
    }
    // The last run has no drop after it, so it is paid here.
    return sum + pay.at(length);
}

bool isFull(const StreamBoard& board) {
    // worthOf reads a sheep from every slot, so a row must pass this test before it is counted.
    return std::ranges::all_of(board.slots,
                               [](const StreamSlot* slot) { return slot->slotSprite->isVisible(); });
}

struct Points {
    int bottom = 0;
    int top = 0;
};

/// Plays a started game to its result, and returns what the rows were worth.
Points playAndCount(StreamGame& game, const std::vector<Half>& players) {
    // The same two boards serve all three rounds, so they are looked up once.
    const StreamBoard& bottom = game.board(Bottom);
    const StreamBoard& top = game.board(Top);
    Points points;
    for (const char* round : {"ROUND\n1", "ROUND\n2", "FINAL\nROUND"}) {
        EXPECT_TRUE(playStreamUntil(game, players, [&] { return isFull(bottom) && isFull(top); }));
        EXPECT_EQ(showingIn(game, Bottom, round).size(), 1u);
        // The doubling sign belongs to the final round, one on either side.
        EXPECT_EQ(game.showing("x2").size(), round[0] == 'F' ? 2u : 0u);
        points.bottom += worthOf(bottom);
        points.top += worthOf(top);
        // Moves past the moment at which both rows are full. Otherwise the next round could begin
        // its count on the same rows.
        game.wait(1);
    }
    EXPECT_TRUE(playStreamToResult(game, players));
    return points;
}

void expectResult(StreamGame& game, Half reader, Points points) {
    for (const Half column : bothHalves) {
        const std::string figure = std::to_string(column == Bottom ? points.bottom : points.top);
        // Both totals stand in either half, and in a draw they read the same, so the column tells
        // whose figure it is.
        EXPECT_TRUE(std::ranges::any_of(showingIn(game, reader, figure), [&](const Node* label) {
            return label->x() == MatchEnd::columnX(reader, column);
        })) << figure;
    }
    // The lead is seen from the reader's side: with 120 for the bottom and 90 for the top, the top
    // reader has -30 and must see the losing banner.
    const int lead = reader == Bottom ? points.bottom - points.top : points.top - points.bottom;
    const char* banner = lead > 0 ? "img_game_win.png" : lead < 0 ? "img_game_lose.png" : "img_game_draw.png";
    EXPECT_EQ(showingIn(game, reader, banner).size(), 1u);
}

TEST(StreamPlay, TwoPlayersPlayAGameAndARematch) {
    StreamGame game;
    int gold = 0;
    int bottomWins = 0;
    for (int match = 0; match < 2; ++match) {
        game.start();
        game.wait(2.5);
        // The level buttons also read 3, but the menus have gone by now, which leaves the
        // countdown figures.
        ASSERT_EQ(game.showing("3").size(), 2u);
        for (const Node* count : game.showing("3"))
            EXPECT_EQ(dynamic_cast<const Label&>(*count).style().size, 45);

        const Points points = playAndCount(game, twoPlayers);
        expectResult(game, Bottom, points);
        expectResult(game, Top, points);
        EXPECT_FALSE(game.shows("select_shine.png"));
        // The win count carries over into the rematch, as does the gold. A draw or a win for the
        // top adds nothing to it.
        bottomWins += points.bottom > points.top;
        EXPECT_TRUE(game.shows(formatted("WIN : %d", bottomWins)));

        tapIn(game, Bottom, "OK");
        tapIn(game, Top, "OK");
        gold += stream::goldFor(points.bottom) + stream::goldFor(points.top);
        EXPECT_EQ(Game::stored("gold"), std::to_string(gold));
        game.wait(3.1);
        EXPECT_EQ(game.menuCount(), 2);
        EXPECT_EQ(game.sound().music, "snd_back_lobby.mp3");
    }
}

TEST(StreamPlay, ComputerPlaysTheTopSideUntilSwitchedOff) {
    StreamGame game(2);
    // Chosen while the top side is still a person's, so the computer takes over a fast belt.
    tapIn(game, Top, "3");
    game.tapToggle();
    game.tapReady(Bottom);
    game.waitForBox();
    game.tapSlot(Top, 0);
    // A fast belt puts down an untouched box after 1.5 seconds, so three would be enough for a
    // click if the computer's side obeyed it.
    game.wait(3);
    EXPECT_EQ(game.heard("snd_click.mp3"), 0) << "neither a tap nor the fast belt places its box";
    EXPECT_TRUE(showingIn(game, Top, "img_game_sam.png").empty());
    EXPECT_TRUE(showingIn(game, Top, "ROUND\n1").empty());

    const Points points = playAndCount(game, {Bottom});
    expectResult(game, Bottom, points);
    ASSERT_EQ(game.showing("OK").size(), 1u);
    game.tapOn("OK");
    // The computer's points earn gold too, although there is one OK to tap.
    EXPECT_EQ(util().gold, stream::goldFor(points.bottom) + stream::goldFor(points.top));
    game.wait(3.1);
    EXPECT_TRUE(game.shows("img_tuto_ai.png"));

    // A person takes over, and gets the labels and the slots back.
    game.tapToggle();
    game.start();
    game.wait(2.5);
    EXPECT_EQ(showingIn(game, Top, "3").size(), 1u);
    game.waitForBox();
    EXPECT_TRUE(placeStreamBox(game, Top));
}

TEST(StreamPlay, SwitchingTheComputerOnAfterAGameChangesNothingAboutThatGame) {
    StreamGame game(3);
    game.start();
    const Points points = playAndCount(game, twoPlayers);
    tapIn(game, Top, "OK");
    game.wait(3.1);
    // The bottom player has not yet closed the result. The finished game must still pay for both
    // sides, and the switch counts from the next game on.
    game.tapToggle();
    game.tapOn("OK");
    game.wait(3.1);
    EXPECT_EQ(util().gold, stream::goldFor(points.bottom) + stream::goldFor(points.top));
    EXPECT_EQ(game.menuCount(), 2);

    game.tapReady(Bottom);
    game.wait(1.1);
    EXPECT_EQ(game.menuCount(), 0);
    EXPECT_TRUE(game.shows("MASTER"));
}

TEST(StreamPlay, UntouchedBoxTakesTheFirstFreeSlotAtTheBeltsEnd) {
    for (const auto& [level, seconds] : {std::pair{"1", 11.5}, {"2", 6.5}, {"3", 1.5}}) {
        StreamGame game;
        game.start();
        // A level still counts after both have said READY, as long as the menus are up.
        tapIn(game, Bottom, level);
        game.waitForBox();
        const double start = game.time();
        // Read while the box is on the belt, because the text is empty once it has been placed.
        const std::string text = streamBoxText(game, Bottom);
        ASSERT_TRUE(game.waitUntil([&] { return !game.board(Bottom).slots[0]->isEnabled(); }, 12));
        EXPECT_NEAR(game.time() - start, seconds, 0.05);
        game.wait(0.6);
        EXPECT_EQ(game.board(Bottom).slots[0]->sheep->label->text(), text);
    }
}

TEST(StreamPlay, EachSidePlacesOneBoxADealAndWaitsForTheOther) {
    StreamGame game;
    game.start();
    game.wait(3);
    // No box has come yet, so this tap must not be kept for the one that follows.
    game.tapSlot(Bottom, 0);
    game.waitForBox();
    game.tapSlot(Bottom, 4);
    // The box went to slot 4, so there is nothing left to place and the row stays as it is.
    game.tapSlot(Bottom, 5);
    game.wait(3);
    EXPECT_EQ(game.heard("snd_click.mp3"), 1);
    EXPECT_TRUE(game.board(Bottom).slots[4]->light->isVisible());
    EXPECT_EQ(streamBoxText(game, Bottom), "");
    EXPECT_EQ(game.board(Bottom).boxCountLabel->text(), "9");

    // The top side's box completes the deal, and then the bottom count goes from 9 to 8.
    game.tapSlot(Top, 7);
    game.wait(1.1);
    EXPECT_EQ(game.board(Bottom).boxCountLabel->text(), "8");
    EXPECT_EQ(showingIn(game, Bottom, "img_game_sam.png").size(), 9u);
    game.tapSlot(Bottom, 4);
    EXPECT_EQ(game.heard("snd_click.mp3"), 2) << "that slot is taken";
}

TEST(StreamPlay, PlacedSheepSpringUpToFourFifthsOfASlotsPicture) {
    StreamGame game;
    game.start();
    game.waitForBox();
    game.tapSlot(Bottom, 4);
    game.tapSlot(Top, 7);
    game.wait(1.1);
    for (const auto& [half, slot] : {std::pair{Bottom, 4}, {Top, 7}}) {
        // The holder grows to 0.8 about a picture drawn at 0.6 inside it.
        const SheepPicture& sheep = *game.board(half).slots[slot]->sheep;
        const Rect box = sheep.screenBox();
        EXPECT_NEAR(box.size.width, 0.48f * sheep.width(), 0.5f) << "slot " << slot;
        EXPECT_NEAR(box.size.height, 0.48f * sheep.height(), 0.5f) << "slot " << slot;
    }
}

TEST(StreamPlay, MeterCountsUpWithTheGaugeAndTapsChangeNothing) {
    StreamGame game;
    game.start();
    const StreamBoard& board = game.board(Bottom);
    ASSERT_TRUE(playStreamUntil(game, twoPlayers, [&] { return isFull(board); }));
    const int worth = worthOf(board);
    // The first bar is full at 200 points, which is why its percentage is doubled below. A larger
    // worth could not be read from that bar alone.
    ASSERT_LE(worth, 200);
    const auto& meter = dynamic_cast<Meter&>(*game.showing("img_arrow_gray.png").at(0)->parent());
    const auto shown = [&] { return static_cast<int>(2 * meter.hpBars[0]->percentage()); };

    game.wait(1);
    game.forgetEvents();
    for (int slot = 0; slot < stream::slotCount; ++slot)
        game.tapSlot(Bottom, slot);
    EXPECT_EQ(game.heard("snd_click.mp3"), 0);
    EXPECT_GT(shown(), 0);
    // Taken in the middle of charging: meter and gauge must agree on the way up, not just at the
    // end.
    EXPECT_EQ(shown(), board.gauge->chargingPoints());
    // The next box comes after charging is over, so the meter has reached the full worth by then.
    game.waitForBox();
    EXPECT_EQ(shown(), worth);
}

void startOnFastBelts(StreamGame& game) {
    for (const Half half : bothHalves)
        tapIn(game, half, "3");
    game.start();
}

TEST(StreamPlay, GameThatNobodyTouchesEndsTheSameWithOrWithoutPauses) {
    Points points;
    {
        // The inner braces end this game before the second one is built with the same seed. With
        // no taps the seed alone decides the points.
        StreamGame game(4);
        startOnFastBelts(game);
        points = playAndCount(game, {});
        expectResult(game, Bottom, points);
    }

    StreamGame game(4);
    startOnFastBelts(game);
    // In the order in which they turn up during a game, since each wait carries on from where the
    // last pause ended.
    for (const char* moment : {"GO!", "img_packs.png", "star.png", "img_mental_bar.png", "x2"}) {
        ASSERT_TRUE(game.waitUntil([&] { return game.shows(moment); }, 100)) << moment;
        game.back();
        game.forgetEvents();
        // Ten times as long as a fast belt needs, so a belt that kept running would leave events
        // behind.
        game.wait(15);
        EXPECT_TRUE(game.events.empty() && game.shows(moment)) << moment;
        game.tapOn("img_game_return.png");
    }
    ASSERT_TRUE(playStreamToResult(game, {}));
    expectResult(game, Bottom, points);
}

TEST(StreamPlay, DrawCrownsNobodyAndPaysBoth) {
    StreamGame game(5);
    startOnFastBelts(game);
    const Points points = playAndCount(game, {});
    // The sides get different boxes in later rounds, so equal totals depend on the seed. After a
    // change to dealing or scoring a new seed may be needed.
    ASSERT_EQ(points.bottom, points.top) << "this seed must deal a draw";
    for (const Half half : bothHalves)
        expectResult(game, half, points);
    EXPECT_EQ(game.showing("WIN : 0").size(), 2u);
    for (const char* honour : {"img_grade29.png", "img_game_shine.png", "img_hpback_yellow.png"})
        EXPECT_FALSE(game.shows(honour)) << honour;

    for (const Half half : bothHalves)
        tapIn(game, half, "OK");
    EXPECT_EQ(util().gold, 2 * stream::goldFor(points.bottom));
    game.wait(3.1);
    EXPECT_FALSE(game.shows("img_game_draw.png"));
    EXPECT_EQ(game.menuCount(), 2);
}

TEST(StreamPlay, PausePanelLeadsOutOfARunningGame) {
    StreamGame game;
    startOnFastBelts(game);
    game.waitForBox();
    game.tapOn("img_close.png");
    game.tapOn("img_game_close.png");
    EXPECT_TRUE(game.waitForScene("MainScene"));
    // A box is waiting on a fast belt, which would place it with a click if time went on for the
    // game.
    EXPECT_EQ(game.heard("snd_click.mp3"), 0) << "the belts stand still during the fade";
}

} // namespace

} // namespace flockbash
