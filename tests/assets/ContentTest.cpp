/*
 * Checks the game's content against the code that uses it: the wording in three languages, and the
 * animations of the heroes. The wording has to have the same keys everywhere, a glyph for each
 * letter, and sizes that fit the places where it is shown. Several tests only build things and
 * then count reports of something missing, so they need a running Game around them.
 */
#include "core/Fonts.h"
#include "core/TextTable.h"
#include "platform/text/Label.h"
#include "support/Game.h"

namespace flockbash {
namespace {

TextTable allTexts() {
    TextTable texts;
    for (const char* stem : {"logo", "main", "item", "game", "tuto"})
        texts.load(stem);
    return texts;
}

// The game is made before the texts are loaded, because it sets the language they are loaded in.
// It lasts only for this call, so each language gets a fresh one.
std::vector<std::string> keysOf(const char* stem, Language language) {
    const Game game({.language = language});
    TextTable texts;
    texts.load(stem);
    std::vector<std::string> keys;
    for (const auto& [key, text] : texts.entries())
        keys.push_back(key);
    return keys;
}

TEST(Wording, EveryLanguageHasTheSameKeys) {
    for (const char* stem : {"logo", "main", "item", "game", "tuto"}) {
        const std::vector<std::string> english = keysOf(stem, Language::English);
        // Empty lists would be equal too, so the comparisons below prove nothing unless keys were
        // really loaded.
        EXPECT_FALSE(english.empty());
        EXPECT_EQ(keysOf(stem, Language::Korean), english);
        EXPECT_EQ(keysOf(stem, Language::Japanese), english);
    }
}

class WordingIn : public testing::TestWithParam<Language> {
protected:
    // Members are initialised in the order of declaration, so the game, and with it the language,
    // has to stay above the texts.
    Game game{{.language = GetParam()}};
    TextTable texts = allTexts();

    /// Holds the texts `pattern` numbered `first` to `last` to a box, wrapping them or not.
    void expectFit(const char* pattern, int first, int last, TextStyle style, Size box, bool wraps) {
        for (int number = first; number <= last; ++number) {
            std::string key = pattern;
            // The number takes the place of the '#': "sheep#s" with 3 becomes "sheep3s". A pattern
            // without a '#' makes replace throw.
            key.replace(key.find('#'), 1, std::to_string(number));
            const auto label = Label::create(texts[key], style);
            // A width of 0 turns wrapping off, so the text has to fit the box by its own line
            // breaks alone.
            label->setDimensions({wraps ? box.width : 0, 0});
            EXPECT_LE(label->width(), box.width) << key;
            EXPECT_LE(label->height(), box.height) << key;
        }
    }
};

TEST_P(WordingIn, EveryLetterHasAGlyph) {
    // Building the label is the whole check, since a letter without a glyph gets reported as
    // missing.
    for (const auto& [key, text] : texts.entries())
        Label::create(text, {.font = util().fontFile});
    EXPECT_EQ(game.count({"missing"}), 0);
}

TEST_P(WordingIn, TextsFitTheirTightPlaces) {
    expectFit("sheep#s", 0, 11, {.size = 20}, {220, 60}, true);
    expectFit("sheep#d", 0, 11, {.size = 30}, {565, 108}, false);
    expectFit("item#", 0, 2, {.font = font::display, .size = 25, .outline = {.width = 3}}, {130, 45}, false);
    expectFit("item#d", 0, 2, {.size = 20}, {130, 90}, false);
    // These are the six rows of the result view, which stand 35 apart. A taller text would run
    // into its neighbour.
    expectFit("result#", 0, 5, {.size = 25}, {240, 35}, false);
    expectFit("detail_#", 1, 4, {.size = 25}, {589, 90.1f}, true);
}

INSTANTIATE_TEST_SUITE_P(, WordingIn,
                         testing::Values(Language::English, Language::Korean, Language::Japanese));

TEST(Heroes, EachHasEveryAnimationThatTheGamePlays) {
    Game game;
    for (int index = 0; index < heroCount; ++index) {
        const auto hero = makeHeroSkeleton(kindAt(index));
        for (const char* animation : {"stand", "walk", "lv up", "eat", "reverse"})
            hero->setAnimation(animation, true);
        // Accepts widths from 125 to 205.
        EXPECT_NEAR(hero->localBox().size.width, 165, 40) << heroName(kindAt(index));
        hero->setAnimation("attack", false);
    }
    // Only the wizard is asked for this animation.
    makeHeroSkeleton(SheepKind::Wizard)->setAnimation("attack_fail", false);
    EXPECT_EQ(game.count({"missing"}), 0);
}

} // namespace
} // namespace flockbash
