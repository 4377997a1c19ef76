#pragma once

#include "common/Palette.h"
#include "platform/scene/Sprite.h"
#include "platform/text/Label.h"

class b2Body;

namespace flockbash {

/// The number of a sheep that fits after any other. It shows as "??".
constexpr int wildNumber = 9;

/// "??" for the wild number, nothing for 0, otherwise the digits.
std::string numberText(int number);

/// A ball of wool with its label "number", wherever one is shown.
class SheepPicture : public Sprite {
public:
    static Ref<SheepPicture> create(std::string_view text, SheepColor color);
    explicit SheepPicture(std::string_view text, int outlineWidth = 3);

    /// Draws above any other child.
    Label* const label;
};

/// A sheep in a Pile. Its tag tells it from the pile's other sheep.
class Sheep : public SheepPicture {
public:
    using SheepPicture::SheepPicture;

    SheepColor color = SheepColor::Red;
    /// 1 to 5 or the wild number; 0 for none; a hero bubble's kind.
    int number = 0;
    /// Its real colour, once ANGEL has turned it white.
    std::optional<SheepColor> oldColor;

    /// False once it has left its pile, even while its picture is still fading.
    bool isInPile() const { return body_ != nullptr; }
    /// Where its body is, in points. The picture catches up with each step of the pile.
    Vec2 bodyPosition() const;

private:
    friend class Pile;
    b2Body* body_ = nullptr;
};

/// A sheep on its way into a slot. A wild one travels as number 0, which any number may follow.
struct ClickData {
    SheepColor color;
    int number;

    static constexpr ClickData of(SheepColor color, int number) {
        return {color, number == wildNumber ? 0 : number};
    }
};

} // namespace flockbash
