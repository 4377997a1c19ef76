// From the logo, through the title and the story, to the first screen that is played.

#include "platform/render/Caches.h"
#include "support/MainMenu.h"

#include <gmock/gmock.h>

namespace flockbash {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// The numbers of the story's pictures on the screen, in draw order.
std::vector<int> storyPictures(const Game& game) {
    std::vector<int> numbers;
    for (const Node* node : game.visibleNodes()) {
        // Nodes without a picture count as an empty name and fail the test for the prefix.
        const std::string image = node->content().image.value_or("");
        // The number starts after the six letters of "img_op", and stoi stops at the dot, so
        // "img_op10.png" gives 10.
        if (image.starts_with("img_op"))
            numbers.push_back(std::stoi(image.substr(6)));
    }
    return numbers;
}

TEST(Launch, TheTitleIgnoresInputUntilItsPromptShows) {
    Game game;
    // The waits add up, so the input comes at 1.0, 3.3 and 4.3 seconds and is ignored each time.
    // The prompt is there at 4.5.
    for (const double seconds : {1.0, 2.3, 1.0}) {
        game.wait(seconds);
        game.tap(screenCentre);
        game.back();
    }
    EXPECT_EQ(game.sceneName(), "LogoScene");
    EXPECT_EQ(game.sound().music, "snd_back_lobby.mp3");

    game.wait(0.2);
    game.tap(screenCentre);
    // The first tap has already left the title, so this one must not click or start the story
    // again.
    game.tap(screenCentre);
    EXPECT_EQ(game.sceneName(), "OpeningScene");
    EXPECT_EQ(game.heard("snd_click.mp3"), 1);
    EXPECT_FALSE(textureCache().contains("back_op.jpg"));
}

TEST(Launch, TheTitleIsInThePlayersLanguage) {
    for (const auto& [language, picture] : {std::pair{Language::English, "title.png"},
                                            {Language::Korean, "title_kr.png"},
                                            {Language::Japanese, "title_ja.png"}}) {
        Game game({.language = language});
        game.wait(4.6);
        EXPECT_TRUE(game.shows(picture)) << picture;
    }
}

TEST(Launch, ANewPlayerReadsTheStoryAndComesToTheTutorial) {
    Game game;
    tapTitle(game);
    game.wait(3.5);
    // A tap this early must not turn the page: ten seconds later it is still the first four
    // pictures that show.
    game.tap(screenCentre);
    game.wait(10);
    // Draw order differs from number order here: picture 2 lies beneath picture 1.
    EXPECT_THAT(storyPictures(game), ElementsAre(0, 2, 1, 3));
    EXPECT_TRUE(isNear(game.showing("img_op2.png").at(0)->position(), {427, 481.8f}));
    EXPECT_TRUE(isNear(game.showing("img_op3.png").at(0)->position(), {307, 170.6f}));

    game.tap(screenCentre);
    game.wait(10);
    EXPECT_THAT(storyPictures(game), ElementsAre(4, 5, 6, 7));

    game.tap(screenCentre);
    // The last page needs no tap to end. At 3.8 seconds the story is still unfinished, so
    // "isOpening" is absent from the store and reads "null"; 0.3 seconds later the tutorial has
    // begun and the value is there.
    game.wait(3.8);
    EXPECT_THAT(storyPictures(game), ElementsAre(8, 9, 10));
    EXPECT_FALSE(game.shows("SKIP"));
    EXPECT_EQ(Game::stored("isOpening"), "null");

    game.wait(0.3);
    EXPECT_EQ(game.sceneName(), "GameTutoScene");
    EXPECT_EQ(Game::stored("isOpening"), "true");
    EXPECT_FALSE(textureCache().contains("img_op0.png"));
    EXPECT_TRUE(game.waitForScene("GameTutoScene"));
}

TEST(Launch, SkipEndsTheStoryAtAnyMomentAndNoStepFollows) {
    for (const double seconds : {1.2, 3.5, 7.0}) {
        SCOPED_TRACE(seconds);
        // With the tutorial marked as done, the story leads to the main menu instead.
        Game game({.stored = {{"isTutorial", true}}});
        tapTitle(game);
        game.wait(seconds);
        // The pictures at the moment of the skip are kept for comparison: a step of the story
        // still waiting to run would add to them during the next 0.9 seconds.
        const std::vector<int> shown = storyPictures(game);
        game.tapOn("SKIP");
        EXPECT_EQ(Game::stored("isOpening"), "true");
        game.wait(0.9);
        EXPECT_EQ(storyPictures(game), shown);
        EXPECT_TRUE(game.waitForScene("MainScene"));
    }
}

TEST(Launch, AReturningPlayerGoesStraightToTheMenuWithTheirHeroes) {
    // The stored false for hero 0 has no effect, since both starting heroes are still owned. Hero
    // 7 joins them from the store.
    Game game({.stored = {{"isOpening", true}, {"haveSheep0", false}, {"haveSheep7", true}}});
    EXPECT_THAT(game.sound().music, IsEmpty());
    EXPECT_THAT(util().ownedHeroes(), ElementsAre(SheepKind::Shield, SheepKind::Ninja, SheepKind::Bomber));

    tapTitle(game);
    ASSERT_TRUE(game.waitForScene("MainScene"));
    EXPECT_EQ(game.sound().music, "snd_back_main.mp3");
    EXPECT_TRUE(game.shows("CLASSIC"));
    // Hero 7 is owned and walks in the menu, while hero 2 is not and must be absent.
    EXPECT_TRUE(game.shows("sheep7.json"));
    EXPECT_FALSE(game.shows("sheep2.json"));
}

} // namespace
} // namespace flockbash
