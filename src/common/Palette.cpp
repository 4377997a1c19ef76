/*
 * Maps a sheep's colour to its shades and applies them to its picture and number.
 * convertSheepColor decides which values get a tint at all, and takes the shades of the sortable
 * ones from shadesOf.
 */
#include "common/Palette.h"

#include "platform/text/Label.h"

#include <array>

namespace flockbash {

const Shades& shadesOf(SheepColor color) {
    // The rows follow the enum from Red to White, because indexOf picks the row. A new colour
    // needs its row at the same position.
    static constexpr std::array<Shades, colorCount + 1> shades{{
        {{255, 63, 39}, {142, 12, 20}, {245, 53, 29}, {1, 0.25f, 0.15f, 1}},
        {{177, 218, 6}, {69, 118, 11}, {167, 208, 6}, {0.69f, 0.85f, 0.02f, 1}},
        {{1, 125, 223}, {27, 62, 126}, {1, 115, 213}, {0, 0.49f, 0.87f, 1}},
        {{255, 203, 39}, {182, 74, 16}, {245, 193, 29}, {1, 0.89f, 0, 1}},
        {{215, 13, 248}, {105, 6, 123}, {205, 3, 238}, {0.84f, 0.05f, 0.97f, 1}},
        {color::white, color::black, color::black, {1, 1, 1, 1}},
    }};
    // Bomb is -1 and would index before the table; this check sends it to White's row, number 5.
    const bool isDealt = isSortable(color) && indexOf(color) < colorCount;
    return shades[static_cast<std::size_t>(indexOf(isDealt ? color : SheepColor::White))];
}

void convertSheepColor(Node& sprite, SheepColor color) {
    Color number = color::black;
    switch (color) {
    // Returns before the label is reached, so a damage sheep's number keeps its colour.
    case SheepColor::Damage: sprite.setTint(color::grey); return;
    case SheepColor::Bomb: sprite.setTint(color::black); break;
    case SheepColor::Red:
    case SheepColor::Green:
    case SheepColor::Blue:
    case SheepColor::Yellow:
    case SheepColor::Purple:
    case SheepColor::White:
        sprite.setTint(shadesOf(color).wool);
        number = shadesOf(color).number;
        break;
    default:
        // A hero bubble keeps its own look, and a value that is no colour changes nothing.
        return;
    }
    if (auto* label = sprite.childByName<Label>("number"))
        label->setTextColor(number);
}

} // namespace flockbash
