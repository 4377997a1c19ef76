#include "common/Palette.h"

#include "platform/text/Label.h"

#include <array>

namespace flockbash {

const Shades& shadesOf(SheepColor color) {
    static constexpr std::array<Shades, colorCount + 1> shades{{
        {{255, 63, 39}, {142, 12, 20}, {245, 53, 29}, {1, 0.25f, 0.15f, 1}},
        {{177, 218, 6}, {69, 118, 11}, {167, 208, 6}, {0.69f, 0.85f, 0.02f, 1}},
        {{1, 125, 223}, {27, 62, 126}, {1, 115, 213}, {0, 0.49f, 0.87f, 1}},
        {{255, 203, 39}, {182, 74, 16}, {245, 193, 29}, {1, 0.89f, 0, 1}},
        {{215, 13, 248}, {105, 6, 123}, {205, 3, 238}, {0.84f, 0.05f, 0.97f, 1}},
        {color::white, color::black, color::black, {1, 1, 1, 1}},
    }};
    return shades.at(static_cast<std::size_t>(indexOf(isSortable(color) ? color : SheepColor::White)));
}

void convertSheepColor(Node& sprite, SheepColor color) {
    if (color == SheepColor::Bubble)
        return;
    if (color == SheepColor::Damage) {
        sprite.setTint(color::grey);
        return;
    }
    sprite.setTint(color == SheepColor::Bomb ? color::black : shadesOf(color).wool);
    if (auto* label = sprite.childByName<Label>("number"))
        label->setTextColor(shadesOf(color).number);
}

} // namespace flockbash
