#pragma once

#include "platform/scene/Node.h"
#include "platform/text/TextLayout.h"

namespace flockbash {

struct Outline {
    Color color = color::black;
    int width = 0;
};

struct Shadow {
    Color color = color::black;
    Vec2 offset{};
};

/// `Label::create("GO!", {.font = "myfont1.ttf", .size = 50, .outline = {color::black, 2}})`
struct TextStyle {
    /// A font file; none means the system font.
    std::string font{};
    int size = 30;
    Color color = color::white;
    Outline outline{};
    std::optional<Shadow> shadow{};
    Align align = Align::Centre;
    /// 0 leaves it at 1.2 times the size.
    float lineHeight = 0;
    /// Thickens every stroke by this many points on each side.
    int weight = 0;
};

/// UTF-8 text, anchored at its centre. Its size always follows its text.
class Label : public Node {
public:
    static Ref<Label> create(std::string_view text, TextStyle style);
    Label(std::string_view text, TextStyle style);

    const std::string& text() const { return text_; }
    void setText(std::string_view text);
    const TextStyle& style() const { return style_; }
    void setTextColor(Color color) { style_.color = color; }
    void setFontSize(int size);

    /// A width other than 0 wraps the text; a height other than 0 centres it between top and bottom.
    void setDimensions(Size dimensions);
    /// Scales the label down, if need be, to be no wider than `limit`.
    void shrinkToFit(float limit);

    /// In code points.
    int letterCount() const { return static_cast<int>(layout_.letters.size()); }
    /// A node whose opacity is that of one letter, until the text changes. Null for white space.
    Node* letter(int index);

    NodeContent content() const override { return {.text = text_}; }

protected:
    void draw(Canvas& canvas, const Transform& toScreen, Color color) const override;

private:
    void layOut();

    std::string text_;
    TextStyle style_;
    Size dimensions_;
    TextLayout layout_;
    std::vector<Node*> letterNodes_;
};

} // namespace flockbash
