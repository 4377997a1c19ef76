#pragma once

#include "platform/Geometry.h"

#include <string_view>
#include <vector>

namespace flockbash {

class Font;

enum class Align { Left, Centre };

/// Where each letter of a text stands.
struct TextLayout {
    struct Letter {
        char32_t code = 0;
        /// The font that has it; null when there is nothing to draw.
        Font* font = nullptr;
        float advance = 0;
        /// The start of its baseline, from the text's lower left corner.
        Vec2 pen{};
    };

    struct Rules {
        int fontSize;
        float lineHeight;
        Align align;
        /// Lines break at spaces, and between Japanese letters, to stay within it. 0 sets no limit.
        float wrapWidth;
    };

    /// Replaces the layout with that of the UTF-8 `text`.
    void arrange(std::string_view text, Font& font, const Rules& rules);

    std::vector<Letter> letters;
    Size size;
};

} // namespace flockbash
