// The top bar, the options, the credits and the back key.

#include "frontend/MainScene.h"
#include "support/Game.h"

namespace flockbash {
namespace {

// Opens the main menu for each test with 499 gold, one short of a hero, so that a reward of 500
// shows both in the number and in the draw button. The game is a member and so is ready before the
// constructor opens the scene. The tutorial is marked as done, which lets a skipped story return
// to the menu.
class MainMenu : public testing::Test {
protected:
    MainMenu() { game.open<MainScene>(); }

    void openOptions() { game.tapOn("img_menu.png"); }
    // The step after the key lets a frame pass before the test looks at the screen.
    void pressBack() {
        game.back();
        game.step();
    }

    Game game{{.stored = {{"gold", 499}, {"isTutorial", true}}}};
};

TEST_F(MainMenu, RatingPaysOnce) {
    constexpr Vec2 rateButton{354, 964};
    game.tap(rateButton);
    game.tap(rateButton);
    EXPECT_TRUE(game.shows("999"));
    EXPECT_TRUE(game.shows("GET HERO"));
    EXPECT_EQ(Game::stored("isRate"), "true");

    // A new menu has to learn from the store that the rating was paid, so neither the gold nor the
    // number of requests to the host may grow.
    game.open<MainScene>();
    game.tap(rateButton);
    EXPECT_EQ(Game::stored("gold"), "999");
    EXPECT_EQ(game.count({"host", "sendRate"}), 1);
}

TEST_F(MainMenu, OtherGamesAsksTheHostEveryTime) {
    game.tapOn("img_game.png");
    game.tapOn("img_game.png");
    EXPECT_EQ(game.count({"host", "sendOtherGame"}), 2);
}

TEST_F(MainMenu, TheBackKeyClosesPopupsFromTheTopAndThenAsksToQuit) {
    TextTable texts;
    texts.load("main");
    openOptions();
    game.tapOn("CREDITS");
    pressBack();
    EXPECT_FALSE(game.shows("PROGRAMMING"));
    EXPECT_TRUE(game.shows("OPTIONS"));
    pressBack();
    EXPECT_FALSE(game.shows("OPTIONS"));
    EXPECT_FALSE(game.shows(texts["exit_game"]));

    pressBack();
    // The question is already open, and pressing the key again must not put a second one on top.
    pressBack();
    EXPECT_EQ(game.showing(texts["exit_game"]).size(), 1u);
    game.tapOn(texts["no"]);
    EXPECT_EQ(game.count({"quit"}), 0);
    // Answering "no" must leave the key working, so the question can be asked and answered anew.
    pressBack();
    game.tapOn(texts["yes"]);
    EXPECT_EQ(game.count({"quit"}), 1);
}

TEST_F(MainMenu, EachSwitchWorksItsOwnVolumeAndIsRemembered) {
    constexpr Vec2 effectSwitch{397, 547};
    constexpr Vec2 musicSwitch{397, 637};
    openOptions();
    game.tap(effectSwitch);
    EXPECT_EQ(game.sound().effectsVolume, 0);
    EXPECT_GT(game.sound().musicVolume, 0);
    EXPECT_EQ(Game::stored("isEffect"), "false");

    pressBack();
    // The reopened options are built from the remembered values: one switch reads "OFF", the one
    // for effects.
    openOptions();
    EXPECT_EQ(game.showing("OFF").size(), 1u);
    game.tap(effectSwitch);
    game.tap(musicSwitch);
    EXPECT_GT(game.sound().effectsVolume, 0);
    EXPECT_EQ(game.sound().musicVolume, 0);
    // The first picture of a switched-off switch lies at the music switch, which shows that the
    // effects switch has changed its picture back.
    EXPECT_TRUE(isNear(game.showing("img_switch_off.png").at(0)->screenBox().middle(), musicSwitch));
}

TEST_F(MainMenu, AReplayStartsOnceAndLeavesNoPopupBehind) {
    for (const auto& [button, scene] :
         {std::pair{"OPENING", "OpeningScene"}, {"TUTORIAL", "GameTutoScene"}}) {
        SCOPED_TRACE(button);
        game.open<MainScene>();
        openOptions();
        game.tapOn(button);
        // Taken after the first tap, so a second tap or the back key that started another scene
        // would show as a different pointer.
        const Scene* launched = director().scene();
        game.tapOn(button);
        pressBack();
        EXPECT_EQ(director().scene(), launched);
        // The popup is off the stack, so the back key has nothing to close, though the options
        // stay visible until the next scene takes over.
        EXPECT_EQ(util().popupCount(), 0);
        EXPECT_TRUE(game.shows("OPTIONS"));
        EXPECT_TRUE(game.waitForScene(scene));
    }
}

TEST_F(MainMenu, TheMenuIsWholeAgainAfterTheStoryHasEmptiedTheCaches) {
    openOptions();
    game.tapOn("OPENING");
    game.wait(1.1);
    game.tapOn("SKIP");
    ASSERT_TRUE(game.waitForScene("MainScene"));
    EXPECT_FALSE(game.shows("OPTIONS"));
    openOptions();
    EXPECT_TRUE(game.shows("OPTIONS"));
}

TEST_F(MainMenu, TheCreditsPayOnceForFiveSecondsOfReading) {
    openOptions();
    // Reading time is not carried over: two visits of 4.8 seconds pay nothing, although they make
    // 9.6 together. The visit of 5.1 seconds pays 500, and the one of 6.0 after it adds nothing.
    for (const auto& [seconds, gold] : {std::pair{4.8, "499"}, {4.8, "499"}, {5.1, "999"}, {6.0, "999"}}) {
        game.tapOn("CREDITS");
        game.wait(seconds);
        EXPECT_TRUE(game.shows(gold));
        game.tapOn("img_close.png");
        game.wait(1);
        EXPECT_EQ(Game::stored("gold"), gold);
    }
    EXPECT_EQ(Game::stored("isCredit"), "true");
}

TEST_F(MainMenu, AnOwnedHeroKeepsCrossingTheCreditsWhichShieldTheOptions) {
    openOptions();
    game.tapOn("CREDITS");
    // The button lies under the credits, which must keep the tap from starting the tutorial.
    game.tapOn("TUTORIAL");
    EXPECT_EQ(game.sceneName(), "MainScene");

    const std::vector<Node*> nodes = game.visibleNodes();
    // The walking hero is recognised by its animation, "reverse".
    const auto hero =
        std::ranges::find_if(nodes, [](const Node* node) { return node->content().animation == "reverse"; });
    ASSERT_NE(hero, nodes.end());
    const std::string file = (*hero)->content().image.value();
    // Only heroes 0 and 1 are owned in this game, so the figure has to be one of them.
    EXPECT_TRUE(file == "sheep0.json" || file == "sheep1.json") << file;

    const auto isInBox = [&] { return Rect{{0, 0}, {500, 600}}.contains((*hero)->parent()->position()); };
    // The same node is followed through three crossings. It has to enter the box within 30 seconds
    // and leave it within 2, so a hero that walks by once or stops inside fails.
    for (int pass = 0; pass < 3; ++pass) {
        ASSERT_TRUE(game.waitUntil(isInBox, 30));
        ASSERT_TRUE(game.waitUntil([&] { return !isInBox(); }, 2));
    }
}

} // namespace
} // namespace flockbash
