/*
 * Tests the main menu's row of mode pages, which is turned by dragging and whose play button
 * launches the mode shown. The backdrop's x stands for the position: the pages rest 433 points
 * apart, from 0 for Stream to -1732 for Run. choosePage() is checked on plain numbers first, and
 * the other tests then go through touches on a running scene and wait a quarter of a second for
 * the page to settle.
 */
#include "frontend/MainScene.h"
#include "platform/render/Caches.h"
#include "support/MainMenu.h"

namespace flockbash {
namespace {

using enum PlayMode;

constexpr Vec2 sky{307, 880};
constexpr Vec2 playButton{307, 495};

float backdropX(const Game& game) { return game.showing("img_back.jpg").at(0)->x(); }

TEST(Carousel, ChoosesThePageFromTheBackdropAndTheDirection) {
    struct Row {
        float x;
        PlayMode afterLeft;
        PlayMode afterRight;
    };
    // A page is taken once the backdrop is 100 points past the resting place before it in the
    // direction of the drag. Going left from Extra at -433, Classic begins at -533; going right
    // from there, Stream begins at -333. PlayMode::Run is spelled out because inside a test the
    // bare name finds the member function of testing::Test.
    const Row rows[] = {{0, Stream, Stream},
                        {-99, Stream, Stream},
                        {-100, Extra, Stream},
                        {-333, Extra, Stream},
                        {-334, Extra, Extra},
                        {-532, Extra, Extra},
                        {-533, Classic, Extra},
                        {-866, Classic, Classic},
                        {-966, Hero, Classic},
                        {-1199, Hero, Classic},
                        {-1200, Hero, Hero},
                        {-1399, PlayMode::Run, Hero},
                        {-1632, PlayMode::Run, Hero},
                        {-1633, PlayMode::Run, PlayMode::Run},
                        {-1732, PlayMode::Run, PlayMode::Run}};
    for (const Row& row : rows) {
        EXPECT_EQ(choosePage(row.x, Drag::Left), row.afterLeft) << row.x;
        EXPECT_EQ(choosePage(row.x, Drag::Right), row.afterRight) << row.x;
    }
}

TEST(Carousel, ADragOfAHundredPointsTurnsThePage) {
    struct Row {
        float distance;
        PlayMode page;
        const char* title;
        float restX;
    };
    // Each drag starts from Extra at -433. A drag of -600 reaches -1033, which is past Hero's
    // limit of -966, so one drag can turn two pages.
    const Row rows[] = {{-99, Extra, "EXTRA", -433}, {-100, Classic, "CLASSIC", -866},
                        {99, Extra, "EXTRA", -433},  {100, Stream, "STREAM", 0},
                        {0, Extra, "EXTRA", -433},   {-600, Hero, "HERO", -1299}};
    Game game;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.distance);
        game.open<MainScene>(Extra);
        game.forgetEvents();
        // Starting near the edge leaves room for the longest drag, from 610 to 10.
        const Vec2 from{row.distance < 0 ? 610 : 4, sky.y};
        game.drag(from, from + Vec2{row.distance, 0});
        game.wait(0.25);
        EXPECT_EQ(util().selectedMode, row.page);
        EXPECT_NEAR(backdropX(game), row.restX, 0.01);
        EXPECT_TRUE(game.shows(row.title));
        // Exactly one button means that the page left behind has been removed.
        EXPECT_EQ(game.showing("PLAY!").size(), 1u);
        EXPECT_EQ(game.heard("snd_throw.mp3"), row.page == Extra ? 0 : 1);
    }
}

TEST(Carousel, OnlyTheFirstFingerDragsAndOnlyAsFarAsTheEnds) {
    Game game;
    game.open<MainScene>(PlayMode::Run);
    game.touch(TouchPhase::Began, 0, sky);
    // Run is the last page, so the backdrop does not follow a drag further left.
    game.touch(TouchPhase::Moved, 0, sky - Vec2{200, 0});
    EXPECT_EQ(backdropX(game), -1732);

    // The offset counts from where the finger went down: -1732 + 50 = -1682. Counting from the
    // previous move would give 250 points.
    game.touch(TouchPhase::Moved, 0, sky + Vec2{50, 0});
    // The first finger is still down, so a second one on the play button must neither launch the
    // mode nor move the backdrop.
    game.touch(TouchPhase::Began, 1, playButton);
    game.touch(TouchPhase::Ended, 1, playButton);
    game.wait(0.25);
    EXPECT_EQ(backdropX(game), -1682);
    EXPECT_EQ(game.sceneName(), "MainScene");
}

TEST(Carousel, ACancelledTouchLeavesThePageAwayUntilTheNextRelease) {
    Game game;
    game.open<MainScene>();
    game.touch(TouchPhase::Began, 0, sky);
    game.touch(TouchPhase::Cancelled, 0, sky);
    game.wait(1);
    EXPECT_FALSE(game.shows("PLAY!"));

    // The page is away, so this tap on the button's place brings it back and launches nothing.
    game.tap(playButton);
    game.wait(0.25);
    EXPECT_EQ(game.sceneName(), "MainScene");
    EXPECT_TRUE(game.shows("PLAY!"));
}

TEST(Carousel, EachPageLaunchesItsModeOnce) {
    struct Row {
        PlayMode mode;
        const char* scene;
        std::string analyticsLabel;
    };
    const Row rows[] = {{Stream, "GameStreamScene", "Stream"},
                        {Extra, "GameMultiScene", "Extra"},
                        {Classic, "GameMultiScene", "Classic"},
                        {Hero, "GameMultiScene", ""},
                        {PlayMode::Run, "GameRunScene", "Run"}};
    Game game;
    for (const Row& row : rows) {
        SCOPED_TRACE(indexOf(row.mode));
        game.open<MainScene>();
        game.forgetEvents();
        launchMode(game, row.mode);
        const Scene* launched = director().scene();
        // A second tap while the launch is under way must not replace the scene that the first one
        // started.
        game.tap(playButton);
        EXPECT_EQ(director().scene(), launched);
        EXPECT_TRUE(game.waitForScene(row.scene));
        EXPECT_EQ(util().selectedMode, row.mode);
        EXPECT_EQ(game.heard("snd_confirm.mp3"), 1);
        // Hero has an empty label here, which stands for no report under that label.
        EXPECT_EQ(game.count({"analytics", "MainScene", "PlayGame", row.analyticsLabel}),
                  row.analyticsLabel.empty() ? 0 : 1);
        // Run comes last, so the rows before it show that the other modes leave these pictures
        // unloaded.
        EXPECT_EQ(frameCache().contains("house_home.png"), row.mode == PlayMode::Run);
    }
}

TEST(Carousel, OnlyTheRunPageHasTheRankButton) {
    Game game({.stored = {{"bestDist", 12345}}});
    game.open<MainScene>();
    swipeTo(game, PlayMode::Run);
    // The position is kept because the label is gone on the other pages, where the same spot is
    // tapped again and must send nothing.
    const Vec2 rankButton = game.showing("12,345M").at(0)->screenBox().middle();
    EXPECT_GT(game.showing("12,345M").at(0)->screenBox().left(),
              game.showing("box_blue.png").at(0)->screenBox().right());
    game.tap(rankButton);
    EXPECT_EQ(game.count({"host", "sendRank"}), 1);

    swipeTo(game, Hero);
    EXPECT_FALSE(game.shows("12,345M"));
    game.tap(rankButton);
    EXPECT_EQ(game.count({"host", "sendRank"}), 1);
}

} // namespace
} // namespace flockbash
