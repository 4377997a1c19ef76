#include "platform/render/Caches.h"
#include "support/Pixels.h"

namespace flockbash {
namespace {

/// Shapes drawn straight on the canvas of an off-screen window at the parameter's pixels a point.
class Shapes : public testing::TestWithParam<float> {
protected:
    Game game{{.scale = GetParam()}};
    Window& window = game.draw();
    Canvas& canvas = window.canvas();

    Ref<const SpriteFrame> head = textureCache().get("img_sheep_head.png");
    Ref<const SpriteFrame> star = textureCache().get("star.png");

    void fill(Color color, Rect box) { canvas.drawBox({.color = color}, {}, box); }
    /// The whole picture, its middle at `at`, turned clockwise.
    void picture(const SpriteFrame& frame, Vec2 at, float degrees = 0, Color color = color::white,
                 bool isAdditive = false) {
        const Size size = frame.size();
        canvas.drawBox({frame.texture.get(), color, isAdditive}, Transform::from(at, degrees, {1, 1}),
                       {{-size.width / 2, -size.height / 2}, size}, frame.region);
    }
    Rect boxOf(const SpriteFrame& frame, Vec2 at) const {
        return {at - Vec2{frame.size().width / 2, frame.size().height / 2}, frame.size()};
    }

    /// Crossing, touching and covering shapes of every kind of batch: pictures, plain colours that cover
    /// and that blend, light that adds, and clips. Returns the draw calls that it took.
    int drawScene() {
        canvas.begin();
        // Covering: the second head joins the first, and the blue bar over it must stay above it, so it
        // cannot join the red square from before either head.
        fill(color::red, {{20, 40}, {100, 100}});
        picture(*head, {200, 90});
        picture(*head, {420, 90});
        fill({0, 0, 255}, {{380, 70}, {200, 40}});

        // Crossing: turned stars across each other and a pale bar, with light added over them, and the
        // same kinds again beside them, where they may join.
        picture(*star, {150, 300}, 30);
        fill({0, 255, 0, 120}, {{60, 280}, {200, 30}});
        picture(*star, {170, 310}, -30, {255, 200, 0});
        picture(*star, {160, 300}, 0, color::red, true);
        picture(*star, {480, 300}, 45);
        fill({0, 255, 0, 120}, {{440, 250}, {30, 120}});

        // Touching: each shape meets the one before at an edge only.
        const Rect touched = boxOf(*head, {250, 480});
        picture(*head, touched.middle());
        fill({255, 255, 0, 200}, {{touched.right(), touched.bottom()}, {60, touched.size.height}});
        picture(*head, {touched.right() + 60 + touched.size.width / 2, touched.middle().y});
        fill({255, 255, 0, 200}, {{touched.left() - 60, touched.top()}, {60, 40}});

        // Clipped: the same kinds inside a clip are batches of their own, and cross those outside it.
        canvas.pushClip({{0, 620}, {614, 120}});
        picture(*head, {100, 620});
        fill(color::white, {{150, 600}, {150, 60}});
        picture(*star, {250, 640}, 10);
        canvas.pushClip({{200, 600}, {200, 200}});
        picture(*head, {260, 700});
        fill({255, 0, 255, 128}, {{220, 690}, {200, 30}});
        canvas.popClip();
        picture(*head, {330, 700});
        canvas.popClip();
        picture(*head, {280, 720});
        fill(color::white, {{120, 580}, {400, 30}});

        // Covering all: a pale sheet over much of the screen, and then more of everything on it.
        fill({40, 40, 200, 100}, {{0, 200}, {614, 600}});
        picture(*head, {500, 480});
        picture(*star, {420, 300}, 0, color::white, true);
        fill(color::red, {{480, 440}, {40, 80}});
        picture(*head, {60, 860});
        picture(*star, {90, 860}, 20);
        picture(*head, {120, 860});
        canvas.finish();
        return canvas.drawCalls();
    }
};

INSTANTIATE_TEST_SUITE_P(Scales, Shapes, testing::Values(1.0f, 2.0f));

TEST_P(Shapes, JoinedBatchesDrawTheSamePixelsAsTheOrderGiven) {
    const int joinedCalls = drawScene();
    const Pixels joined = Pixels::of(window);
    canvas.setJoiningBatches(false);
    const int callsInOrder = drawScene();
    EXPECT_TRUE(areSame(Pixels::of(window), joined));
    EXPECT_LT(joinedCalls, callsInOrder) << "nothing was joined";
}

} // namespace
} // namespace flockbash
