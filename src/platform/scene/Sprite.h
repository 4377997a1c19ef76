#pragma once

#include "platform/render/SpriteFrame.h"
#include "platform/scene/Node.h"

namespace flockbash {

/// A picture, anchored at its centre and as large as its frame.
class Sprite : public Node {
public:
    /// From a sheet in the frame cache.
    static Ref<Sprite> fromFrame(std::string_view name);
    /// From a whole picture file. Frames and files are separate name spaces.
    static Ref<Sprite> fromFile(std::string_view file);
    static Ref<Sprite> create(Ref<const SpriteFrame> frame = nullptr);

    explicit Sprite(Ref<const SpriteFrame> frame = nullptr);

    const Ref<const SpriteFrame>& frame() const { return frame_; }
    void setFrame(Ref<const SpriteFrame> frame);
    void setFrame(std::string_view name);
    void setFile(std::string_view file);

    /// Mirrors the picture within its box; children stay as they are.
    void flipX() { isFlippedX_ = true; }
    void flipY() { isFlippedY_ = true; }
    /// Adds the picture's light to what is below, in place of covering it.
    void makeAdditive() { isAdditive_ = true; }

    NodeContent content() const override;

protected:
    void draw(Canvas& canvas, const Transform& toScreen, Color color) const override;

private:
    Ref<const SpriteFrame> frame_;
    bool isFlippedX_ = false;
    bool isFlippedY_ = false;
    bool isAdditive_ = false;
};

/// A frame cut in thirds both ways and stretched over the node's size. The corners keep their size.
class NineSlice : public Sprite {
public:
    static Ref<NineSlice> create(std::string_view frame, Size size);
    NineSlice(std::string_view frame, Size size);

protected:
    void draw(Canvas& canvas, const Transform& toScreen, Color color) const override;
};

} // namespace flockbash
