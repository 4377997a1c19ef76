/*
 * Draws a picture frame as a single box, or as nine pieces so that it can be resized without
 * distorting its corners. Frames are looked up in the caches by name or file and end up in
 * setFrame, which also resizes the node to the frame. A size of one's own must therefore be set
 * after the frame. A plain sprite without a frame has no size and draws nothing.
 */
#include "platform/scene/Sprite.h"

#include "platform/render/Caches.h"
#include "platform/render/Canvas.h"

namespace flockbash {

Ref<Sprite> Sprite::fromFrame(std::string_view name) { return create(frameCache().get(name)); }
Ref<Sprite> Sprite::fromFile(std::string_view file) { return create(textureCache().get(file)); }
Ref<Sprite> Sprite::create(Ref<const SpriteFrame> frame) {
    return std::make_shared<Sprite>(std::move(frame));
}

Sprite::Sprite(Ref<const SpriteFrame> frame) {
    setAnchor(anchor::centre);
    setFrame(std::move(frame));
}

void Sprite::setFrame(Ref<const SpriteFrame> frame) {
    frame_ = std::move(frame);
    setSize(frame_ ? frame_->size() : Size{});
}

void Sprite::setFrame(std::string_view name) { setFrame(frameCache().get(name)); }
void Sprite::setFile(std::string_view file) { setFrame(textureCache().get(file)); }

NodeContent Sprite::content() const { return frame_ ? NodeContent{.image = frame_->name} : NodeContent{}; }

void Sprite::draw(Canvas& canvas, const Transform& toScreen, Color color) const {
    if (!frame_)
        return;
    // A flip swaps the ends of the box, not the region: with isFlippedX_ it runs from width() to
    // 0, so the picture's left edge lands on the right. Size and anchor are unaffected.
    const Rect box = Rect::between({isFlippedX_ ? width() : 0, isFlippedY_ ? height() : 0},
                                   {isFlippedX_ ? 0 : width(), isFlippedY_ ? 0 : height()});
    canvas.drawBox({frame_->texture.get(), color, isAdditive_}, toScreen, box, frame_->region);
}

Ref<NineSlice> NineSlice::create(std::string_view frame, Size size) {
    return std::make_shared<NineSlice>(frame, size);
}

// The base constructor has already taken the frame's size, which this replaces.
NineSlice::NineSlice(std::string_view frame, Size size) : Sprite(frameCache().get(frame)) { setSize(size); }

void NineSlice::draw(Canvas& canvas, const Transform& toScreen, Color color) const {
    const Rect& region = frame()->region;
    // An empty region would give corners of no size, and the shrink factor below divides by that
    // size.
    if (region.isEmpty())
        return;
    // In pixels of the picture; the corners keep its size in points.
    const Vec2 third{region.size.width / 3, region.size.height / 3};
    const Vec2 cornerSize = third / frame()->density();
    // In a box too small for its corners they shrink together, keeping their shape.
    const Vec2 corner =
        cornerSize * std::min({1.0f, width() / (2 * cornerSize.x), height() / (2 * cornerSize.y)});
    // A region of 90 by 90 pixels at density 1 has corners of 30 points. In a box of 200 by 40 the
    // factor is 40 / 60, so they become 20 by 20. Then xs is 0, 20, 180, 200 and ys is 40, 20, 20,
    // 0, which leaves the middle row no height.
    const std::array xs{0.0f, corner.x, width() - corner.x, width()};
    // These run from the top down, because the picture's rows do too while the node's y points up.
    const std::array ys{height(), height() - corner.y, corner.y, 0.0f};

    for (std::size_t row = 0; row < 3; ++row) {
        for (std::size_t column = 0; column < 3; ++column) {
            const Vec2 slice{third.x * static_cast<float>(column), third.y * static_cast<float>(row)};
            canvas.drawBox({frame()->texture.get(), color}, toScreen,
                           Rect::between({xs[column], ys[row + 1]}, {xs[column + 1], ys[row]}),
                           {region.origin + slice, {third.x, third.y}});
        }
    }
}

} // namespace flockbash
