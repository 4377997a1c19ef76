/*
 * Turns boxes and quads given in screen points into indexed triangles, gathers them into batches
 * that share texture, blending and clip, and draws each batch with one SDL call. A shape that
 * survives the early exits gets a batch from batchFor() and appends its vertices there; flush()
 * later draws the open batches from oldest to newest. A frame starts with begin(), which sets the
 * scale and the bottom clip that the shapes read, and ends with finish(), which draws what is
 * pending.
 */
#include "platform/render/Canvas.h"

#include "platform/render/Texture.h"

#include <SDL.h>

#include <algorithm>

namespace flockbash {

namespace {

// Gives source + destination * (1 - source alpha), for colour and alpha alike. The source factor
// is one because the colour is already multiplied by its alpha.
SDL_BlendMode premultipliedBlending() {
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                      SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                      SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

int nearestPixel(float coordinate) { return static_cast<int>(std::lround(coordinate)); }

/// Also when they only touch, so that no pixel on a shared edge can be drawn by both in a new order.
bool meet(const Rect& one, const Rect& other) {
    return one.left() <= other.right() && other.left() <= one.right() && one.bottom() <= other.top() &&
           other.bottom() <= one.top();
}

/// How many batches back a shape looks for one of its kind.
constexpr std::size_t lookBack = 32;

} // namespace

bool Canvas::isSupported() const {
    return SDL_SetRenderDrawBlendMode(renderer_, premultipliedBlending()) == 0;
}

void Canvas::begin() {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer_, &width, &height);
    stretch_ = {static_cast<float>(width) / screenSize.width, static_cast<float>(height) / screenSize.height};
    clips_.assign(1, {{}, screenSize});
    drawCalls_ = 0;
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
}

void Canvas::finish() {
    flush();
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void Canvas::drawBox(const Paint& paint, const Transform& toScreen, const Rect& box, const Rect& region) {
    if (paint.color.a == 0)
        return;
    // Points grow upwards but texture rows grow downwards, so the box's low edge takes the
    // region's larger y: with a region from y 0 to 16, the low corners get 16 and the upper ones
    // 0.
    const Vec2 low = toScreen * box.origin;
    const Vec2 across = toScreen.xAxis * box.size.width;
    const Vec2 up = toScreen.yAxis * box.size.height;
    drawQuad(paint, {{{low, {region.left(), region.top()}},
                      {low + across, {region.right(), region.top()}},
                      {low + across + up, {region.right(), region.bottom()}},
                      {low + up, region.origin}}});
}

void Canvas::drawQuad(const Paint& paint, const std::array<Corner, 4>& corners) {
    if (paint.color.a == 0 || (paint.texture && paint.texture->width() == 0))
        return;
    // A turned shape's bounds cover more than the shape itself, which may cost an extra batch but
    // cannot upset the order.
    Rect bounds{corners[0].point, {}};
    for (const Corner& corner : corners)
        bounds = bounds.joined({corner.point, {}});
    // Tested before the pixels are asked for, so that a shape outside the clip waits for no
    // decoding.
    if (bounds.intersection(clips_.back()).isEmpty())
        return;
    // Waits for the picture's pixels, if they are still being decoded; a picture that could not be read
    // shows nothing.
    if (paint.texture && !paint.texture->hasPixels())
        return;

    const bool isSolid =
        paint.color.a == 255 && !paint.isAdditive && (!paint.texture || paint.texture->isOpaque());
    Pending& pending = batchFor({paint.texture, !isSolid, clips_.back()}, bounds);

    // With premultiplied alpha, light that hides nothing is simply added: one blend mode serves both.
    const Color color = paint.color.premultiplied().withAlpha(paint.isAdditive ? 0 : paint.color.a);
    const Vec2 extent = paint.texture ? Vec2{paint.texture->width(), paint.texture->height()} : Vec2{1, 1};
    const int first = static_cast<int>(pending.vertices.size());
    for (const Corner& corner : corners)
        pending.vertices.push_back(
            {toPixels(corner.point), color, {corner.pixel.x / extent.x, corner.pixel.y / extent.y}});
    // Two triangles sharing the diagonal from corner 0 to 2; a batch's second quad has first = 4
    // and adds 4, 5, 6, 4, 6, 7.
    for (const int corner : {0, 1, 2, 0, 2, 3})
        pending.indices.push_back(first + corner);
}

bool Canvas::Pending::overlaps(const Rect& shape) const {
    return meet(bounds, shape) &&
           std::ranges::any_of(shapes, [&](const Rect& own) { return meet(own, shape); });
}

// Searches from the newest batch back. Joining an older one draws the shape before all later
// batches, so the search ends at the first batch of another kind that it meets. After kinds A and
// B, a second A shape joins the first if it is clear of B's, and otherwise opens a third batch.
// The reference holds only until the next call, which may grow pending_.
Canvas::Pending& Canvas::batchFor(const Batch& batch, const Rect& bounds) {
    const std::size_t reach = joinsBatches_ ? lookBack : 1;
    for (std::size_t later = openBatches_; later > 0 && openBatches_ - later < reach; --later) {
        Pending& pending = pending_[later - 1];
        if (pending.batch == batch) {
            pending.bounds = pending.bounds.joined(bounds);
            pending.shapes.push_back(bounds);
            return pending;
        }
        if (pending.overlaps(bounds))
            break;
    }
    if (openBatches_ == pending_.size())
        pending_.emplace_back();
    Pending& opened = pending_[openBatches_++];
    opened.batch = batch;
    opened.bounds = bounds;
    opened.shapes.assign(1, bounds);
    opened.vertices.clear();
    opened.indices.clear();
    return opened;
}

// Each popClip() must match a pushClip(), as the screen-sized bottom entry has to stay for
// clips_.back(). Batches keep their own copy of the clip, so popping leaves pending shapes as they
// were.
void Canvas::pushClip(const Rect& box) { clips_.push_back(box.intersection(clips_.back())); }
void Canvas::popClip() { clips_.pop_back(); }

void Canvas::flush() {
    for (std::size_t batch = 0; batch < openBatches_; ++batch)
        draw(pending_[batch]);
    openBatches_ = 0;
}

void Canvas::draw(const Pending& pending) {
    const Batch& batch = pending.batch;
    const Vec2 topLeft = toPixels({batch.clip.left(), batch.clip.top()});
    const Vec2 bottomRight = toPixels({batch.clip.right(), batch.clip.bottom()});
    SDL_Rect clip{nearestPixel(topLeft.x), nearestPixel(topLeft.y), 0, 0};
    // Taken from the rounded edges, so that clips sharing an edge share its pixel: 10.4 to 20.6
    // becomes 10 to 21, 11 wide, where rounding the width itself would give 10.
    clip.w = nearestPixel(bottomRight.x) - clip.x;
    clip.h = nearestPixel(bottomRight.y) - clip.y;
    SDL_RenderSetClipRect(renderer_, &clip);

    SDL_Texture* texture = batch.texture ? batch.texture->uploaded(renderer_) : nullptr;
    const SDL_BlendMode blending = batch.blends ? premultipliedBlending() : SDL_BLENDMODE_NONE;
    // SDL_RenderGeometry blends by the texture's mode when there is a texture, and by the
    // renderer's draw mode otherwise.
    if (texture)
        SDL_SetTextureBlendMode(texture, blending);
    else
        SDL_SetRenderDrawBlendMode(renderer_, blending);

    // The cast also needs Vertex to keep SDL_Vertex's member order: position, colour, texture
    // coordinate.
    static_assert(sizeof(Vertex) == sizeof(SDL_Vertex));
    SDL_RenderGeometry(renderer_, texture, reinterpret_cast<const SDL_Vertex*>(pending.vertices.data()),
                       static_cast<int>(pending.vertices.size()), pending.indices.data(),
                       static_cast<int>(pending.indices.size()));
    ++drawCalls_;
}

} // namespace flockbash
