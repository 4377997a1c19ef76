/*
 * Plays whole games from launch to quit. One test starts with an empty settings folder, goes
 * through story, tutorial and each mode, quits, and starts a second Game on the same settings file
 * to see what was kept. The other compares the event logs of games by their seeds.
 */
#include "platform/Format.h"
#include "support/MainMenu.h"
#include "support/Pupil.h"
#include "support/TempFolder.h"
#include "support/Tour.h"

namespace flockbash {
namespace {

class Journey : public testing::TestWithParam<Language> {
protected:
    // Declared before device, whose initializer builds the settings path from it.
    TempFolder home;
    SimulationOptions device{.seed = 3, .language = GetParam(), .settingsFile = home / "settings.json"};
};

// A failed ASSERT leaves only this function, so the caller has to wrap it in
// ASSERT_NO_FATAL_FAILURE to stop as well.
void watchTheStory(Game& game) {
    ASSERT_TRUE(game.waitForScene("OpeningScene"));
    for (int page = 0; page < 2; ++page) {
        ASSERT_TRUE(game.waitUntil([&] { return game.shows("TOUCH!"); }, 10));
        game.tap(screenCentre);
    }
}

void quitFromTheMainMenu(Game& game) {
    game.back();
    game.wait(0.5);
    const std::vector<Node*> buttons = game.showing("box_yellow.png");
    game.tap(*buttons.back());
    EXPECT_EQ(game.count({"quit"}), 1);
}

TEST_P(Journey, FromAFreshInstallThroughEveryModeToTheNextLaunch) {
    int gold = 0;
    std::vector<SheepKind> heroes;
    std::string bestDistance;
    {
        // The enclosing braces destroy this Game before the next is made; the values to compare
        // stand outside them.
        Game game(device);
        tapTitle(game);
        ASSERT_NO_FATAL_FAILURE(watchTheStory(game));
        ASSERT_TRUE(game.waitForScene("GameTutoScene"));
        ASSERT_TRUE(Pupil(game).playToMainMenu());

        for (const PlayMode mode : allModes) {
            ASSERT_NO_FATAL_FAILURE(visitMode(game, mode));
            EXPECT_GT(util().gold, gold) << "mode " << static_cast<int>(mode) << " paid nothing";
            gold = util().gold;
        }
        bestDistance = Util::convertBigNumber(std::stoi(Game::stored("bestDist"))) + "M";

        // Rating the game pays for a hero.
        game.tapOn("x500");
        game.tapOn("GET HERO");
        game.wait(5.5);
        game.back();
        game.step();
        heroes = util().ownedHeroes();
        ASSERT_EQ(heroes.size(), starterHeroCount + 1u);
        quitFromTheMainMenu(game);
    }

    Game game(device);
    tapTitle(game);
    // With story and tutorial behind it, the second launch has to lead from the title to the main
    // screen.
    ASSERT_TRUE(game.waitForScene("MainScene"));
    EXPECT_TRUE(game.shows(Util::convertBigNumber(gold)));
    EXPECT_TRUE(game.shows(formatted("sheep%d.json", indexOf(heroes.back()))));
    EXPECT_FALSE(game.shows("x500"));
    swipeTo(game, PlayMode::Run);
    EXPECT_TRUE(game.shows(bestDistance));
}

INSTANTIATE_TEST_SUITE_P(, Journey, testing::Values(Language::English, Language::Korean, Language::Japanese));

TEST(OneSeed, GivesOneGame) {
    const auto eventsOf = [](unsigned seed) {
        SimulationOptions options = veteran();
        options.seed = seed;
        Game game(options);
        tapTitle(game);
        game.waitForScene("MainScene");
        for (const PlayMode mode : {PlayMode::Classic, PlayMode::Run})
            visitMode(game, mode, 40);
        return game.events;
    };
    // The repeat runs in the same process, so state left over by the first game would show as a
    // difference.
    EXPECT_TRUE(eventsOf(1) == eventsOf(1));
    EXPECT_FALSE(eventsOf(1) == eventsOf(2));
}

} // namespace
} // namespace flockbash
