/*
 * Draws a text as a scene node, one glyph box per letter. Changes to the text, font size or
 * dimensions go through one layout step, which places the letters and derives the node's size;
 * drawing only reads that layout and fetches glyphs from the shared font cache. Per-letter nodes
 * are made on first request and serve only as holders of opacity.
 */
#include "platform/text/Label.h"

#include "platform/render/Canvas.h"
#include "platform/text/Font.h"

namespace flockbash {

Ref<Label> Label::create(std::string_view text, TextStyle style) {
    return std::make_shared<Label>(text, std::move(style));
}

Label::Label(std::string_view text, TextStyle style) : text_(text), style_(std::move(style)) {
    setAnchor(anchor::centre);
    layOut();
}

void Label::setText(std::string_view text) {
    if (text == text_)
        return;
    text_ = text;
    // The nodes match letters by index, so those of the old text must go before the new layout,
    // which may have fewer or more letters.
    for (Node* letter : letterNodes_)
        letter->removeFromParent();
    letterNodes_.clear();
    layOut();
}

void Label::setFontSize(int size) {
    style_.size = size;
    layOut();
}

void Label::setDimensions(Size dimensions) {
    dimensions_ = dimensions;
    layOut();
}

// A width of 300 against a limit of 240 gives 0.8. A label that fits is set back to 1, whatever
// its scale was.
void Label::shrinkToFit(float limit) { setScale(width() > limit ? limit / width() : 1); }

Node* Label::letter(int index) {
    // Makes nodes for all letters at once, white space included, so that draw() finds either none
    // or one per letter.
    while (letterNodes_.size() < layout_.letters.size())
        letterNodes_.push_back(add(Node::create(), {.visible = false}));
    const auto at = static_cast<std::size_t>(index);
    return layout_.letters.at(at).font ? letterNodes_[at] : nullptr;
}

void Label::layOut() {
    const float lineHeight =
        style_.lineHeight > 0 ? style_.lineHeight : 1.2f * static_cast<float>(style_.size);
    layout_.arrange(text_, fontCache().get(style_.font),
                    {style_.size, lineHeight, style_.align, dimensions_.width});
    // An outline of 2 and a weight of 1 widen the label by 6 points.
    const int rim = text_.empty() ? 0 : 2 * (style_.outline.width + style_.weight);
    const Size natural = layout_.size + Size{rim, 0};
    setSize({dimensions_.width > 0 ? dimensions_.width : natural.width,
             dimensions_.height > 0 ? dimensions_.height : natural.height});
}

void Label::draw(Canvas& canvas, const Transform& toScreen, Color color) const {
    if (color.a == 0)
        return;
    // Glyphs are rasterised at twice their size, which stays sharp turned and between pixels; a label
    // that is shrunk would shimmer with those.
    const int density = toScreen.yAxis.length() * canvas.pixelsPerPoint() > 0.7f ? 2 : 1;
    // Glyph measures are in pixels: at density 2, a region 24 pixels wide covers 12 points.
    const float pointsPerPixel = 1 / static_cast<float>(density);
    const Vec2 origin = middle() - layout_.size.middle();

    const auto drawLetters = [&](Color ink, int spread, Vec2 offset) {
        for (std::size_t i = 0; i < layout_.letters.size(); ++i) {
            const TextLayout::Letter& letter = layout_.letters[i];
            if (!letter.font)
                continue;
            const FontCache::Glyph& glyph = fontCache().glyph(
                {letter.font, letter.code, style_.size * density, spread * density}, canvas.renderer());
            const Rect box{
                origin + offset + letter.pen + glyph.bearing * pointsPerPixel,
                {glyph.region.size.width * pointsPerPixel, glyph.region.size.height * pointsPerPixel}};
            const int opacity = letterNodes_.empty() ? 255 : letterNodes_[i]->opacity();
            canvas.drawBox({glyph.page, ink * color * color::white.withAlpha(opacity)}, toScreen, box,
                           glyph.region);
        }
    };

    // Painted from back to front: the fatter outline shows only where the letters on top leave it
    // uncovered.
    const int outlined = style_.weight + style_.outline.width;
    if (style_.shadow)
        drawLetters(style_.shadow->color, outlined, style_.shadow->offset);
    if (style_.outline.width > 0)
        drawLetters(style_.outline.color, outlined, {});
    drawLetters(style_.color, style_.weight, {});
}

} // namespace flockbash
