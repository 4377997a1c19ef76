/*
 * Turns a sheep's number into its text and builds the wool picture that carries it.
 */
#include "common/Sheep.h"

#include "core/Fonts.h"
#include "platform/render/Caches.h"

namespace flockbash {

std::string numberText(int number) {
    if (number == wildNumber)
        return "??";
    // Negative numbers give an empty text too.
    return number > 0 ? std::to_string(number) : "";
}

Ref<SheepPicture> SheepPicture::create(std::string_view text, SheepColor color) {
    auto picture = std::make_shared<SheepPicture>(text);
    // The constructor does not colour the picture, so one made without create, such as
    // SlotButton's, needs its own call to convertSheepColor.
    convertSheepColor(*picture, color);
    return picture;
}

SheepPicture::SheepPicture(std::string_view text, int outlineWidth)
    : Sprite(textureCache().get("sheep_back.png")),
      label(add(Label::create(text, {.font = font::text,
                                     .size = 60,
                                     .color = color::black,
                                     .outline = {color::white, outlineWidth},
                                     .weight = 1}),
                {.at = middle(), .z = 1, .name = "number"})) {}

} // namespace flockbash
