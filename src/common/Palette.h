#pragma once

#include "platform/scene/Node.h"

namespace flockbash {

/// A sheep's colour, or what it is when it has none. Like every colour, White matches only itself.
enum class SheepColor { Bubble = -4, Damage = -3, Bomb = -1, Red, Green, Blue, Yellow, Purple, White };

/// Red to Purple: the colours that sheep are dealt in.
constexpr int colorCount = 5;

constexpr int indexOf(SheepColor color) { return static_cast<int>(color); }
constexpr SheepColor colorAt(int index) { return static_cast<SheepColor>(index); }
/// False for bombs, damage sheep and hero bubbles.
constexpr bool isSortable(SheepColor color) { return color >= SheepColor::Red; }

/// The shades in which one sheep colour appears.
struct Shades {
    Color wool;
    Color number;
    /// For words about the colour, such as "COMBO".
    Color caption;
    ColorF spark;
};

/// Anything but the five dealt colours has White's shades.
const Shades& shadesOf(SheepColor color);

/// Tints a sheep's picture, and its label "number" if it has one. A hero bubble, or a value that is no
/// colour, is left as it is.
void convertSheepColor(Node& sprite, SheepColor color);

/// The interface colours that several screens share.
namespace color {
constexpr Color barGreen{71, 227, 25};
constexpr Color barBlue{25, 111, 227};
constexpr Color barOrange{255, 181, 0};
constexpr Color titleBlue{2, 124, 233};
constexpr Color charcoal{30, 30, 30};
/// Laid over whatever a panel covers.
constexpr Color shade{0, 0, 0, 150};
} // namespace color

/// The opacity of a control that cannot be used just now.
constexpr int dimmed = 150;

} // namespace flockbash
