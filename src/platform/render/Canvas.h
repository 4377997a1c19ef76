#pragma once

#include "platform/Color.h"
#include "platform/Geometry.h"
#include "platform/render/Sdl.h"

#include <array>
#include <vector>

namespace flockbash {

class Texture;

/// How a shape is coloured: a texture (or none) times a colour, covering what is below or adding to it.
struct Paint {
    Texture* texture = nullptr;
    Color color;
    bool isAdditive = false;
};

/// Collects a frame's shapes, in screen points, and hands them to the driver in as few calls as it can. A
/// shape joins an earlier batch of its kind when it covers nothing drawn since, for the order in which
/// shapes are drawn shows only where they overlap.
class Canvas {
public:
    /// A point of a shape, and the texture's pixel that shows there.
    struct Corner {
        Vec2 point;
        Vec2 pixel;
    };

    explicit Canvas(SDL_Renderer* renderer) : renderer_(renderer) {}

    /// Whether the driver can blend premultiplied alpha, as all drawing here needs.
    bool isSupported() const;

    /// Clears to black and stretches the screen area over the renderer's output.
    void begin();
    void finish();

    /// Fills `box` with the texture's `region`, which is measured from the top left as a frame's is.
    void drawBox(const Paint& paint, const Transform& toScreen, const Rect& box, const Rect& region = {});
    /// Any convex four-cornered shape. It is skipped if transparent or wholly clipped away.
    void drawQuad(const Paint& paint, const std::array<Corner, 4>& corners);

    /// Nested clips intersect.
    void pushClip(const Rect& box);
    void popClip();

    /// Off, a shape joins no batch but the last, and everything is drawn in the order given: what tests
    /// hold the joined batches against.
    void setJoiningBatches(bool joins) { joinsBatches_ = joins; }

    SDL_Renderer* renderer() const { return renderer_; }
    float pixelsPerPoint() const { return std::max(stretch_.x, stretch_.y); }
    /// Since begin().
    int drawCalls() const { return drawCalls_; }

private:
    struct Vertex {
        Vec2 position;
        Color color;
        Vec2 uv;
    };
    /// What the shapes of one call to the driver have in common.
    struct Batch {
        Texture* texture = nullptr;
        bool blends = true;
        Rect clip;
        bool operator==(const Batch&) const = default;
    };

    /// A batch still to be drawn, and the bounds of its shapes.
    struct Pending {
        Batch batch;
        Rect bounds;
        std::vector<Rect> shapes;
        std::vector<Vertex> vertices;
        std::vector<int> indices;

        bool overlaps(const Rect& shape) const;
    };

    /// The batch that a shape of this kind and these bounds can join.
    Pending& batchFor(const Batch& batch, const Rect& bounds);
    void flush();
    void draw(const Pending& pending);
    Vec2 toPixels(Vec2 point) const {
        return {point.x * stretch_.x, (screenSize.height - point.y) * stretch_.y};
    }

    SDL_Renderer* renderer_;
    Vec2 stretch_{1, 1};
    std::vector<Rect> clips_;
    /// The first `openBatches_` are in use; the rest keep their storage for the next frame.
    std::vector<Pending> pending_;
    std::size_t openBatches_ = 0;
    bool joinsBatches_ = true;
    int drawCalls_ = 0;
};

} // namespace flockbash
