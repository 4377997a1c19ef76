/*
 * Checks how text is laid out and drawn: where lines break in several languages, which letters get
 * a glyph, and which colours an outlined letter leaves on the screen.
 */
#include "platform/text/Label.h"
#include "core/Fonts.h"
#include "support/Game.h"

namespace flockbash {
namespace {

/// The text with a newline wherever its layout starts a line, when `columns` wide letters fit on one.
std::u32string wrapped(std::string_view text, const char* fontFile, float columns) {
    TextLayout layout;
    layout.arrange(text, fontCache().get(fontFile), {20, 24, Align::Left, 20 * columns});
    std::u32string lines;
    for (std::size_t i = 0; i < layout.letters.size(); ++i) {
        // Letters on one line share a pen height, so a change marks a new line. A newline already
        // in the text is not doubled.
        if (i > 0 && layout.letters[i].pen.y != layout.letters[i - 1].pen.y && lines.back() != '\n')
            lines += '\n';
        lines += layout.letters[i].code;
    }
    return lines;
}

TEST(Labels, WrapEachLanguageByItsOwnRules) {
    const Game game;
    EXPECT_EQ(wrapped("wool wool wool", font::text, 5.5f), U"wool wool \nwool");
    EXPECT_EQ(wrapped("a\n\nb", font::text, 5), U"a\n\nb");
    EXPECT_EQ(wrapped("양들을 모아서 발사", font::text, 4.5f), U"양들을 \n모아서 \n발사");
    EXPECT_EQ(wrapped("ヒツジを集めて発射", font::japanese, 4.2f), U"ヒツジを\n集めて発\n射");
    // Four letters would fit, but the full stop may not start a line, so the letter before it
    // moves down too.
    EXPECT_EQ(wrapped("ヒツジだ。よし", font::japanese, 4.2f), U"ヒツジ\nだ。よし");
    EXPECT_EQ(wrapped("양양양양양", font::text, 3), U"양양양\n양양");
}

TEST(Labels, CountCodePointsAndBorrowLettersFromTheLanguagesFont) {
    Game game({.language = Language::Korean});
    const auto label = Label::create("A 양", {.font = font::display, .size = 40});
    EXPECT_EQ(label->letterCount(), 3);
    EXPECT_EQ(label->letter(1), nullptr);
    EXPECT_NE(label->letter(2), nullptr);
    EXPECT_EQ(game.count({"missing"}), 0);

    label->setText("\U0001F411");
    // A character without a glyph is told once, by its code point.
    EXPECT_EQ(game.count({"missing", "U+1F411"}), 1);
    game.events.clear();
}

TEST(Labels, DrawTheirOutlineAroundTheirText) {
    Game game;
    game.openBlank().add(
        Label::create(
            "I", {.font = font::display, .size = 100, .color = color::red, .outline = {color::yellow, 8}}),
        {.at = screenCentre});
    Window& screen = game.draw();
    EXPECT_EQ(screen.colorAt(screenCentre), color::red);
    // The outline is 8 wide: 12 from the centre is past the letter's stem but within the outline,
    // and 24 is past both.
    EXPECT_EQ(screen.colorAt(screenCentre + Vec2{12, 0}), color::yellow);
    EXPECT_EQ(screen.colorAt(screenCentre + Vec2{24, 0}), color::black);
}

} // namespace
} // namespace flockbash
