#include "platform/text/TextLayout.h"

#include "platform/Format.h"
#include "platform/storage/Assets.h"
#include "platform/text/Font.h"

#include <bit>
#include <span>

namespace flockbash {

namespace {

using Letter = TextLayout::Letter;

/// From the middle of a line down to its baseline, as a share of the font size: capitals come out centred.
constexpr float baselineDrop = 0.36f;

/// Takes the first code point off `text`.
char32_t takeCodePoint(std::string_view& text) {
    const auto lead = static_cast<unsigned char>(text.front());
    const int prefix = std::countl_one(lead);
    const std::size_t length = std::min<std::size_t>(prefix < 2 ? 1 : prefix, text.size());
    char32_t code = lead & (0xFFu >> prefix);
    for (const char next : text.substr(1, length - 1))
        code = code << 6 | (static_cast<unsigned char>(next) & 0x3Fu);
    text.remove_prefix(length);
    return code;
}

Letter lookUp(char32_t code, Font& font, int size) {
    if (code == '\n')
        return {code};
    Font* lender = font.has(code) ? &font : &fontCache().get({});
    if (!lender->has(code)) {
        // Behind a broken font, the letter is only one more sign of what has been reported.
        if (font.isReadable() && lender->isReadable())
            reportMissing(formatted("U+%04X", static_cast<unsigned>(code)), "no font has this letter");
        return {code};
    }
    return {code, code == ' ' ? nullptr : lender, lender->advance(code) * static_cast<float>(size)};
}

bool isJapanese(char32_t code) {
    return (code >= 0x3000 && code <= 0x9FFF) || (code >= 0xFF00 && code <= 0xFFEF);
}

bool mayBreakBetween(char32_t before, char32_t after) {
    constexpr std::u32string_view neverFirst = U" 、。！？」』）ー〜ゃゅょっャュョッ!?,.";
    return neverFirst.find(after) == std::u32string_view::npos &&
           (before == ' ' || isJapanese(before) || isJapanese(after));
}

/// How many of `letters` make up the first line, counting the spaces or the newline that end it.
std::size_t lineLength(std::span<const Letter> letters, float wrapWidth) {
    float width = 0;
    std::size_t lastBreak = 0;
    for (std::size_t i = 0; i < letters.size(); ++i) {
        if (letters[i].code == '\n')
            return i + 1;
        if (i > 0 && mayBreakBetween(letters[i - 1].code, letters[i].code))
            lastBreak = i;
        width += letters[i].advance;
        if (wrapWidth > 0 && width > wrapWidth && i > 0 && letters[i].code != ' ')
            return lastBreak > 0 ? lastBreak : i;
    }
    return letters.size();
}

float inkedWidth(std::span<const Letter> line) {
    float pen = 0;
    float width = 0;
    for (const Letter& letter : line) {
        pen += letter.advance;
        if (letter.font)
            width = pen;
    }
    return width;
}

} // namespace

void TextLayout::arrange(std::string_view text, Font& font, const Rules& rules) {
    letters.clear();
    while (!text.empty())
        letters.push_back(lookUp(takeCodePoint(text), font, rules.fontSize));

    // First hang the lines from y = 0, on x = 0; then move them all into the box that they turn out to need.
    const float alignment = rules.align == Align::Centre ? 0.5f : 0;
    size = {rules.wrapWidth, 0};
    for (std::span<Letter> rest = letters; !rest.empty();) {
        const std::span<Letter> line = rest.first(lineLength(rest, rules.wrapWidth));
        const float width = inkedWidth(line);
        Vec2 pen{-width * alignment,
                 -size.height - rules.lineHeight / 2 - baselineDrop * static_cast<float>(rules.fontSize)};
        for (Letter& letter : line) {
            letter.pen = pen;
            pen.x += letter.advance;
        }
        size = {std::max(size.width, width), size.height + rules.lineHeight};
        rest = rest.subspan(line.size());
    }
    for (Letter& letter : letters)
        letter.pen += {size.width * alignment, size.height};
}

} // namespace flockbash
