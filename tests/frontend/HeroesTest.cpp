// The hero collection, and the draw that adds to it.

#include "frontend/MainScene.h"
#include "platform/Format.h"
#include "support/Game.h"

#include <gmock/gmock.h>

namespace flockbash {
namespace {

using testing::ElementsAre;

constexpr Vec2 getHeroButton{330, 40};
constexpr Vec2 collectionButton{60, 964};

// The heroes whose icon carries a "light" child, in the order of sheepList. The collection has to
// be open: at(0) throws when an icon is not on the screen.
std::vector<SheepKind> glowingHeroes(const Game& game) {
    std::vector<SheepKind> glowing;
    for (const SheepData& hero : util().sheepList) {
        if (game.showing(heroIcon(hero.kind)).at(0)->childByName("light"))
            glowing.push_back(hero.kind);
    }
    return glowing;
}

// Counts the figures of one hero over the whole screen, so the collection's preview, the reveal
// and the parade add up.
std::size_t figuresOf(const Game& game, SheepKind kind) {
    return game.showing(formatted("sheep%d.json", indexOf(kind))).size();
}

TEST(Collection, PreviewsAnyHeroButOnlyAnOwnedOneGlows) {
    Game game;
    game.open<MainScene>();
    game.tap(collectionButton);
    EXPECT_THAT(glowingHeroes(game), ElementsAre(SheepKind::Shield));
    EXPECT_EQ(game.showing(heroIcon(SheepKind::Ninja)).at(0)->opacity(), 255);
    EXPECT_EQ(game.showing(heroIcon(SheepKind::Wizard)).at(0)->opacity(), 150);

    game.tapOn(heroIcon(SheepKind::Wizard));
    // The hero is already selected, so the second tap must bring neither another sound nor another
    // report.
    game.tapOn(heroIcon(SheepKind::Wizard));
    EXPECT_EQ(game.heard("snd_select.mp3"), 1);
    EXPECT_EQ(game.count({"analytics", "ListScene", "SelectHero", "wizard"}), 1);
    EXPECT_TRUE(game.shows("WIZARD"));
    EXPECT_EQ(figuresOf(game, SheepKind::Wizard), 1u);
    // Shield loses its glow as well: selecting a hero that is not owned leaves no icon glowing.
    EXPECT_THAT(glowingHeroes(game), testing::IsEmpty());

    game.tapOn(heroIcon(SheepKind::Ninja));
    EXPECT_EQ(figuresOf(game, SheepKind::Wizard), 0u);
    EXPECT_THAT(glowingHeroes(game), ElementsAre(SheepKind::Ninja));

    game.tapOn("img_close.png");
    EXPECT_FALSE(game.shows("HEROES"));
    EXPECT_EQ(util().popupCount(), 0);
}

TEST(HeroDraw, NeedsFiveHundredGold) {
    Game game({.stored = {{"gold", 499}}});
    game.open<MainScene>();
    EXPECT_FALSE(game.shows("GET HERO"));
    // The button is not shown with 499 gold, so its place is tapped instead of its text.
    game.tap(getHeroButton);
    EXPECT_EQ(util().gold, 499);
    EXPECT_EQ(util().ownedHeroes().size(), 2u);
}

TEST(HeroDraw, GrantsAHeroAtOnceAndThenRevealsIt) {
    Game game({.stored = {{"gold", 500}}});
    game.open<MainScene>();
    game.tap(getHeroButton);
    ASSERT_EQ(util().ownedHeroes().size(), 3u);
    // A new player owns Shield and Ninja, which come first in the list, so the last entry is the
    // hero just won.
    const SheepKind won = util().ownedHeroes().back();
    // The price and the hero are stored before the reveal begins, so leaving the game during it
    // loses neither.
    EXPECT_EQ(Game::stored("gold"), "0");
    EXPECT_EQ(Game::stored(formatted("haveSheep%d", indexOf(won))), "true");
    EXPECT_FALSE(game.shows("GET HERO"));
    EXPECT_TRUE(game.sound().isMusicPaused);

    // The reveal falls between 1.9 and 2.1 seconds after the draw. It is over by 5.1 seconds, when
    // its own figure is gone and the preview and the parade remain.
    game.wait(1.9);
    EXPECT_EQ(figuresOf(game, won), 1u) << "the collection's preview";
    game.wait(0.2);
    EXPECT_EQ(figuresOf(game, won), 3u) << "the reveal and the parade too";
    game.wait(3);
    EXPECT_EQ(figuresOf(game, won), 2u);
    EXPECT_FALSE(game.sound().isMusicPaused);
    EXPECT_TRUE(game.shows(heroName(won)));
    EXPECT_THAT(glowingHeroes(game), ElementsAre(won));
    EXPECT_EQ(game.showing(heroIcon(won)).at(0)->opacity(), 255);
}

TEST(HeroDraw, TheRevealTakesEveryTouchAndOutlivesTheCollection) {
    Game game({.stored = {{"gold", 1000}}});
    game.open<MainScene>();
    game.tap(getHeroButton);
    // The back key closes the collection while the reveal is still running. The tap after it lands
    // on the reveal, so only the first 500 gold are spent.
    game.back();
    game.tap(getHeroButton);
    EXPECT_EQ(util().gold, 500);
    EXPECT_FALSE(game.shows("HEROES"));

    game.wait(5);
    game.tap(getHeroButton);
    EXPECT_EQ(util().gold, 0);
    // The collection was closed during the first draw, so the second draw has to open it anew.
    EXPECT_TRUE(game.shows("HEROES"));
}

TEST(HeroDraw, ManyDrawsShareOneCollectionAndWinEachHeroOnce) {
    constexpr int draws = 80;
    Game game({.stored = {{"gold", 500 * draws}}});
    game.open<MainScene>();
    for (int draw = 0; draw < draws; ++draw) {
        game.tap(getHeroButton);
        // Five seconds let the reveal end; until then it would take the next tap and the gold
        // would not run out.
        game.wait(5);
    }
    EXPECT_EQ(util().gold, 0);
    // Each draw shows its hero in the collection that is already open. Pushing another one each
    // time would leave 80 popups to close.
    EXPECT_EQ(util().popupCount(), 1);
    EXPECT_EQ(game.count({"analytics", "ListScene", "SelectHero", "ninja"}), 0);

    // Closing the collection removes its preview, so what is left is the parade, where a hero
    // added twice would count as two figures.
    game.tapOn("img_close.png");
    for (const SheepData& hero : util().sheepList)
        EXPECT_EQ(figuresOf(game, hero.kind), 1u) << heroName(hero.kind);
}

} // namespace
} // namespace flockbash
