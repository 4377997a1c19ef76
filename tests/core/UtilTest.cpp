/*
 * Exercises the shared game state behind util(), the static text, sound and animation helpers
 * beside it, and the text tables. Most tests seed a Game with stored values or a language first,
 * because util() takes its gold, items, volumes, font and suffix from them at the start. What
 * happens later is then read back from util(), the sound state or the store.
 */
#include "core/TextTable.h"
#include "platform/storage/Assets.h"
#include "platform/text/Label.h"
#include "support/Game.h"
#include "support/TempFolder.h"

#include <gmock/gmock.h>

namespace flockbash {
namespace {

TEST(Util, StartsFromWhatIsStored) {
    // Only item 1 is stored, so items 0 and 2 must come out as not owned. The effects switch is
    // not stored at all, yet reads "true" afterwards: its default is written back at the start.
    const Game game({.stored = {{"gold", 750}, {"haveItem1", true}, {"isBGM", false}}});
    EXPECT_EQ(util().gold, 750);
    EXPECT_THAT(util().haveItem, testing::ElementsAre(false, true, false));
    EXPECT_EQ(game.sound().musicVolume, 0);
    EXPECT_EQ(game.sound().effectsVolume, 0.8f);
    EXPECT_EQ(Game::stored("isEffect"), "true");
}

TEST(Util, FollowsTheDevicesLanguage) {
    // The language part of the locale has to match as a whole: "kok_IN" also begins with "ko" but
    // gets the default font and no suffix.
    const std::array<const char*, 3> cases[] = {{"ko_KR.UTF-8", "myfont.ttf", "_kr"},
                                                {"ja", "yasa.ttf", "_ja"},
                                                {"fr_FR", "myfont.ttf", ""},
                                                {"kok_IN", "myfont.ttf", ""}};
    for (const auto& [locale, fontFile, suffix] : cases) {
        const Game game({.language = languageOf(locale)});
        EXPECT_EQ(util().fontFile, fontFile);
        EXPECT_EQ(util().langSuffix, suffix);
    }
}

TEST(Util, WritesBigNumbersWithCommas) {
    // Groups after the first keep their zeros, so 1000005 gives "1", "000" and "005". Negative
    // numbers get no commas.
    const std::pair<int, const char*> cases[] = {
        {999, "999"},
        {1001, "1,001"},
        {999999, "999,999"},
        {1000005, "1,000,005"},
        {1'234'567'890, "1,234,567,890"},
        {2'147'483'647, "2,147,483,647"},
        {-5000, "-5000"},
    };
    for (const auto& [number, text] : cases)
        EXPECT_EQ(Util::convertBigNumber(number), text);
}

TEST(Util, RevealsALabelLetterByLetter) {
    Game game;
    // Letters are counted with the space, so "b" is letter 2.
    Label& label = *game.openBlank().add(Label::create("a b", {}));
    Util::startTextAnimation(label);
    game.wait(0.05);
    EXPECT_EQ(label.letter(0)->opacity(), 255);
    EXPECT_EQ(label.letter(2)->opacity(), 0);
    game.step();
    EXPECT_EQ(label.letter(2)->opacity(), 255);
}

TEST(Util, StoppingAllSoundKeepsTheSwitches) {
    Game game;
    util().setIsEffect(false);
    Util::playBackground("snd_back_main.mp3");
    Util::playEffect("snd_start.mp3", true);
    // Stopping ends the music and the looping effect but leaves both volumes alone: effects stay
    // at 0 because they were switched off, music stays at 0.7.
    util().stopAllMusic();
    EXPECT_EQ(game.sound().music, "");
    EXPECT_TRUE(game.sound().loopingEffects.empty());
    EXPECT_EQ(game.sound().effectsVolume, 0);
    EXPECT_EQ(game.sound().musicVolume, 0.7f);
}

TEST(Util, PopupsCloseTopmostFirstAndNothingOutlivesItsScene) {
    Game game;
    Layer& stage = game.openBlank();
    std::string closed;
    for (const char* name : {"lower", "upper"}) {
        // The close callback takes its own popup off the stack through popPopup().
        util().pushPopup(*stage.add(Node::create()), [&closed, name] {
            closed += name;
            util().popPopup();
        });
    }
    HostBridge::addHandler("group", "message", stage);
    EXPECT_TRUE(util().closeTopPopup());
    game.step();
    EXPECT_EQ(closed, "upper");

    // "lower" is still open here. Opening another scene must drop it along with the host handler
    // bound to the old stage.
    game.openBlank();
    EXPECT_FALSE(util().closeTopPopup());
    EXPECT_EQ(HostBridge::handlerCount("group"), 0);
}

TEST(GameApplication, TheBackgroundHoldsTheGameAndItsMusicButNotItsEffects) {
    Game game;
    Layer& stage = game.openBlank();
    int ticks = 0;
    // Five seconds in the background must not count towards the interval, or there would be more
    // than one tick after the single second in the foreground.
    stage.schedule(1, 1, [&] { ++ticks; });
    game.background();
    game.wait(5);
    EXPECT_TRUE(game.sound().isMusicPaused);
    EXPECT_FALSE(game.sound().areEffectsPaused);
    game.foreground();
    game.wait(1);
    EXPECT_EQ(ticks, 1);
    EXPECT_FALSE(game.sound().isMusicPaused);
}

TEST(TextTable, PairsElementsByPositionAndLaterTextsWin) {
    const TempFolder assets;
    assets.mirror(assetsBesideProgram());
    // An element other than key is passed over where a key is expected, while the element after a
    // key is its value whatever its tag. So "one" is first "x" and then "<y>", "two" takes the
    // text of the next key, and "last", with nothing after it, gets an empty text.
    assets.write("txt_a_kr.xml",
                 "<dict><skipped/><key>one</key><string>x</string><!-- aside --><key>one</key>"
                 "<other><![CDATA[<y>]]></other><key>two</key><key>a value</key><key>last</key></dict>");
    assets.write("txt_b_kr.xml", "<dict><key>two</key><string>replaced</string></dict>");
    const Game game({.language = Language::Korean, .assetFolder = assets.path()});
    TextTable texts;
    texts.load("a");
    EXPECT_EQ(texts["two"], "a value");
    texts.load("b");
    EXPECT_EQ(texts.entries(),
              (std::map<std::string, std::string>{{"one", "<y>"}, {"two", "replaced"}, {"last", ""}}));
}

} // namespace
} // namespace flockbash
