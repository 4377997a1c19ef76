/*
 * Plays the tutorial in a simulated game, with a pupil that follows its pointer and dialogs at a
 * chosen pace. Most tests start from a lesson stopped at its first dialog, then play on until some
 * condition holds or a time limit runs out, and look at both sides, the stored values and the
 * sounds heard. Others come in through the title or the options menu, to check where the tutorial
 * is entered from and where it leads afterwards.
 */
#include "support/MainMenu.h"
#include "support/Pupil.h"
#include "tutorial/GameTutoScene.h"

#include <gmock/gmock.h>

namespace flockbash {
namespace {

using testing::ElementsAre;

/// The tutorial, with both sides laid open.
class OpenTutorial : public GameTutoScene {
public:
    // The scene is built around this class but keeps the name "GameTutoScene", the one that the
    // tests wait for elsewhere.
    static Ref<Scene> createScene() { return Scene::around<OpenTutorial>("GameTutoScene"); }
    using GameScene::bottom, GameScene::top;
};

/// A lesson that has just opened its first dialog.
struct Classroom {
    // A failure here is recorded without stopping the test, since the ASSERT macros return from
    // their function and cannot be used in a constructor.
    explicit Classroom(double pace = 0.3, const SimulationOptions& options = {})
        : game(options), pupil(game, pace) {
        EXPECT_TRUE(pupil.playToDialog("first"));
    }

    bool playUntilSlotHolds(SheepColor color, int size) {
        return pupil.playUntil(
            [&] {
                // What is held leaves out sheep still on their way; expectedContent counts those
                // too. In the test of the last slot the two are 1 and 6 at the same moment.
                const SlotContent& held = scene.bottom.slot(0).held();
                return held.color == color && held.size == size;
            },
            120);
    }

    // These three are initialised in the order declared: the scene is opened in the game, and the
    // pupil is made after it. Moving the game below the others would have them use it before it
    // exists.
    Game game;
    OpenTutorial& scene = game.open<OpenTutorial>(PlayMode::Hero);
    Pupil pupil;
};

TEST(Lesson, ShotsHaveTheirOwnPowerAndTiming) {
    for (const auto& [sheep, power] :
         {std::pair{1, 4}, {3, 19}, {6, 53}, {8, 83}, {9, 101}, {10, 121}, {15, 242}})
        EXPECT_EQ(lessonPower(sheep), power) << sheep;
    // The times are fractions and so are compared within a tolerance, unlike the whole powers
    // above. The charges 19 and 53 are the powers of 3 and 6 sheep.
    for (const auto& [charge, seconds] : {std::pair{19, 0.152}, {53, 0.45}, {102, 0.984}, {200, 2.4}})
        EXPECT_NEAR(gaugeSeconds(charge), seconds, 1e-5) << charge;
}

TEST(Tutorial, ANewPlayerIsLedFromTheStoryToTheMainMenu) {
    Game game;
    tapTitle(game);
    ASSERT_TRUE(game.waitForScene("OpeningScene"));
    ASSERT_TRUE(game.waitUntil([&] { return game.shows("SKIP"); }, 5));
    game.tapOn("SKIP");
    ASSERT_TRUE(game.waitForScene("GameTutoScene"));

    Pupil pupil(game);
    ASSERT_TRUE(pupil.playUntil([&] { return game.shows("img_game_win.png"); }, 120));
    EXPECT_TRUE(game.shows("img_game_lose.png"));
    EXPECT_TRUE(game.sound().isMusicPaused);
    // Winning alone does not mark the tutorial as done. The mark is still absent here, and is
    // found once the dialog "tuto4" has opened.
    EXPECT_EQ(Game::stored("isTutorial"), "null");

    ASSERT_TRUE(pupil.playToDialog("tuto4", 7.1));
    EXPECT_TRUE(game.shows("COMPLETE"));
    EXPECT_FALSE(game.sound().isMusicPaused);
    EXPECT_EQ(Game::stored("isTutorial"), "true");
    ASSERT_TRUE(pupil.playToMainMenu());
    EXPECT_EQ(util().selectedMode, PlayMode::Classic);
}

TEST(Tutorial, TheOptionsReplayItAndTheMenuComesBackOnItsPage) {
    // With both marks stored, the title leads straight to the main menu, not to the story as for a
    // new player.
    Game game({.language = Language::Japanese, .stored = {{"isOpening", true}, {"isTutorial", true}}});
    tapTitle(game);
    ASSERT_TRUE(game.waitForScene("MainScene"));
    swipeTo(game, PlayMode::Extra);
    game.tapOn("img_menu.png");
    game.wait(1);
    game.tapOn("TUTORIAL");
    ASSERT_TRUE(game.waitForScene("GameTutoScene"));
    EXPECT_EQ(util().selectedMode, PlayMode::Tutorial);
    EXPECT_TRUE(game.shows("back_game.jpg"));

    ASSERT_TRUE(Pupil(game).playToMainMenu());
    // The page that was open before the replay is selected again, although the mode was Tutorial
    // in between. A new player ends on Classic instead.
    EXPECT_EQ(util().selectedMode, PlayMode::Extra);
}

TEST(Tutorial, TheFixedDeckPlaysOutAlikeForTheBriskAndTheSlow) {
    using Sizes = std::pair<int, int>;
    for (const double pace : {0.15, 8.0}) {
        SCOPED_TRACE(pace);
        Classroom room(pace);
        const Side& rival = room.scene.top;
        std::vector<int> mentals;
        std::vector<Sizes> rivalSlots;
        // Adds a value only if it differs from the last one noted, so readings of 200, 200, 100
        // leave 200, 100. This makes the histories independent of how often the condition is
        // polled, and so of the pace.
        const auto noteChange = [](auto& history, auto value) {
            if (history.empty() || history.back() != value)
                history.push_back(value);
        };
        ASSERT_TRUE(room.pupil.playUntil(
            [&] {
                noteChange(mentals, rival.mental);
                noteChange(rivalSlots, Sizes{rival.slot(0).held().size, rival.slot(1).held().size});
                return room.game.shows("COMPLETE");
            },
            500));

        // The rival loses 100, then 2, then 45, and the last shot takes the remaining 53.
        EXPECT_THAT(mentals, ElementsAre(200, 100, 98, 53, 0));
        // The rival fills a slot and fires it; fills both, and loses the fuller one to NINJA.
        EXPECT_THAT(rivalSlots, ElementsAre(Sizes{0, 0}, Sizes{7, 0}, Sizes{0, 0}, Sizes{3, 6}, Sizes{3, 0}));
        EXPECT_EQ(room.scene.bottom.mental, 200);
        EXPECT_EQ(room.game.heard("snd_canceling.mp3"), 1);
    }
}

TEST(Tutorial, OnlyWhatThePointerIsOnAnswersATap) {
    Classroom room;
    ASSERT_TRUE(room.playUntilSlotHolds(SheepColor::Red, 2));
    room.game.wait(6);
    const Side& own = room.scene.bottom;
    // A copy, to be compared with the slot after the taps.
    const SlotContent filed = own.slot(0).held();
    const int pileSize = own.pile->size();

    // Loops over a copy of the list, so that a sheep wrongly taken from the pile would fail the
    // size check below instead of upsetting the loop.
    for (const Sheep* sheep : std::vector(own.pile->sheep())) {
        if (sheep->position() != room.pupil.pointer())
            room.game.tap(*sheep);
    }
    room.game.tap(*own.slots[0]);
    // The same place on the rival's half, where a tap must do nothing either.
    room.game.tap(onScreen(Half::Top, *room.pupil.pointer()));
    EXPECT_EQ(own.pile->size(), pileSize);
    EXPECT_EQ(room.scene.top.pile->size(), startPileSize);
    EXPECT_EQ(own.slot(0).held(), filed);

    // The one sheep spared above now leaves the pile, which shows that the pointer was on a sheep
    // and that the lesson was still taking taps.
    room.pupil.act();
    EXPECT_EQ(own.pile->size(), pileSize - 1);
}

TEST(Tutorial, TheLastSlotCannotBeFiredWhileSheepAreStillFlyingToIt) {
    Classroom room(0.05);
    ASSERT_TRUE(room.playUntilSlotHolds(SheepColor::Purple, 1));
    // One sheep has landed and five are in flight. The quick pupil goes on from here, and the
    // lesson must still reach its last dialog in time.
    ASSERT_EQ(room.scene.bottom.slot(0).expectedContent().size, 6);
    EXPECT_TRUE(room.pupil.playToDialog("tuto4", 20));
}

TEST(Tutorial, StrayFingersAndPausesNeverStrandIt) {
    for (unsigned seed = 1; seed <= 4; ++seed) {
        SCOPED_TRACE(seed);
        // Even seeds get a pace of 0 and odd ones 0.4. The seed also feeds the fumbling below, so
        // a failing seed can be played again.
        Classroom room(seed % 2 == 0 ? 0 : 0.4, {.seed = seed});
        Game& game = room.game;
        std::mt19937 luck(seed);
        const auto chance = [&](int count) {
            // Gives 0 to count - 1. The remainder is used because the generator's numbers are
            // fixed by the standard, while those of its distributions may differ between
            // libraries.
            return static_cast<int>(luck() % static_cast<unsigned>(count));
        };
        const auto fumble = [&] {
            // Each finger stays down until its next turn. They keep off the pause button.
            const int finger = 1 + chance(4);
            const Vec2 point{chance(614), chance(460)};
            game.touch(TouchPhase::Ended, finger, point);
            game.touch(TouchPhase::Began, finger, point);
            // About one turn in 60 goes on to pause the game, and not while a dialog is open. The
            // pupil then tries its next step during the pause, which must not throw the lesson
            // off.
            if (chance(60) > 0 || room.pupil.dialog())
                return;
            game.back();
            room.pupil.act();
            game.wait(1);
            game.tapOn("img_game_return.png");
        };
        ASSERT_TRUE(room.pupil.playUntil(
            [&] {
                // The fumbling stops once the rival is beaten, and the pupil finishes undisturbed.
                if (room.scene.top.mental > 0)
                    fumble();
                return Game::stored("isTutorial") == "true";
            },
            200));
        EXPECT_EQ(room.scene.top.mental, 0);
    }
}

TEST(Tutorial, LeavingInTheMiddleOfAShotStoresNothingAndStopsTheScript) {
    Classroom room;
    // The combo has hit, and its praise is a second away.
    ASSERT_TRUE(room.pupil.playUntil([&] { return room.scene.top.mental < 200; }, 60));
    room.game.back();
    room.game.tapOn("img_game_close.png");
    ASSERT_TRUE(room.game.waitForScene("MainScene"));
    EXPECT_FALSE(util().isDialogOpen);
    // Hero is the mode in which Classroom opened the scene, so leaving early keeps the selection.
    EXPECT_EQ(util().selectedMode, PlayMode::Hero);
    EXPECT_EQ(Game::stored("isTutorial"), "null");
}

TEST(Tutorial, PausingBeforeTheBattleLeavesAtOnce) {
    Game game;
    game.open<GameTutoScene>();
    game.wait(0.5);
    // Half a second in, a single tap leads out, with no close button to press as there is in the
    // middle of a battle.
    game.tap(screenCentre);
    ASSERT_TRUE(game.waitForScene("MainScene"));
    EXPECT_FALSE(util().isDialogOpen);
}

} // namespace
} // namespace flockbash
