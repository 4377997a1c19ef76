/*
 * Tests the scene graph through what reaches the screen: nodes are added to a blank stage, time is
 * moved on with game.wait, and single pixels of a fresh drawing are read back. Where pixels would
 * say too little, the tests ask for transforms, draw calls, particle counts or whether a weak
 * pointer still holds. Points have their origin at the bottom left, with y growing upwards.
 */
#include "platform/actions/Actions.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/scene/Menu.h"
#include "platform/scene/ProgressTimer.h"
#include "platform/scene/ScrollView.h"
#include "support/Game.h"

namespace flockbash {
namespace {

constexpr Color green{0, 255, 0};

struct SceneGraph : testing::Test {
    Game game;
    // Must stay below game, which has to be built before it can open the stage.
    Layer& stage = game.openBlank();

    // Draws anew at each call, so it shows changes made since the last one.
    Color colorAt(Vec2 point) { return game.draw().colorAt(point); }
    bool isLit(Vec2 point) { return colorAt(point) != color::black; }
};

TEST_F(SceneGraph, RotationIsClockwiseAndALayerTurnsAboutItsCentre) {
    // Ten points up become ten to the right: (100 + 10, 100).
    Node* arm = stage.add(Node::create(), {.at = {100, 100}, .rotation = 90});
    EXPECT_TRUE(isNear(arm->toScreen() * Vec2{0, 10}, {110, 100}));
    // A half turn about the centre of a layer 614 by 1024 takes (14, 24) to (600, 1000), and its
    // place adds 5 to x.
    Node* turned = stage.add(Layer::create(), {.at = {5, 0}, .rotation = 180});
    EXPECT_TRUE(isNear(turned->toScreen() * Vec2{14, 24}, {605, 1000}));
}

TEST_F(SceneGraph, ChildrenDrawByZOrderThenInTheOrderAdded) {
    Node* first = stage.add(ColorLayer::create(color::red), 1);
    stage.add(ColorLayer::create(green), 1);
    // Added last, yet drawn beneath the other two because its order is lower.
    stage.add(ColorLayer::create(color::white), 0);
    EXPECT_EQ(colorAt(screenCentre), green);
    first->setZOrder(2);
    EXPECT_EQ(colorAt(screenCentre), color::red);
    EXPECT_EQ(stage.childByTag(0), nullptr);
}

TEST_F(SceneGraph, OnlyAMenuPassesItsOpacityOn) {
    Menu* menu = stage.add(Menu::create());
    MenuItem* item = menu->add(MenuItem::create({}), {.at = screenCentre});
    // The box is the item's image, so the menu's opacity has to pass through the item to reach it.
    item->setImages(Sprite::fromFrame("img_game_box.png"), Sprite::create());
    stage.setOpacity(0);
    EXPECT_TRUE(isLit(screenCentre));
    menu->setOpacity(0);
    EXPECT_FALSE(isLit(screenCentre));
}

TEST_F(SceneGraph, AdditiveSpritesOnlyBrighten) {
    stage.add(ColorLayer::create({0, 200, 0}));
    // The red tint leaves the sprite no green to add, so green must stay at exactly 200; ordinary
    // blending would lower it.
    stage.add(Sprite::fromFile("fire.png"), {.at = screenCentre, .scale = 5, .tint = color::red})
        ->makeAdditive();
    EXPECT_GT(colorAt(screenCentre).r, 200);
    EXPECT_EQ(colorAt(screenCentre).g, 200);
}

TEST_F(SceneGraph, AScrollViewsClipIsNeverTurnedAndNestedClipsIntersect) {
    ScrollView* view = stage.add(ScrollView::window({200, 200}), {.at = {100, 100}, .rotation = 180});
    view->setContentOffset({-200, -200});
    // Turned, this covers the screen from (0, 200) to (300, 300).
    view->container()->add(ClippingNode::create({300, 100}))->add(ColorLayer::create(green));
    // The view's clip stays at (100, 100) to (300, 300), so both clips share (100, 200) to (300,
    // 300). The second point lies only in the inner clip, the third only in the view's.
    EXPECT_TRUE(isLit({150, 250}));
    EXPECT_FALSE(isLit({50, 250}));
    EXPECT_FALSE(isLit({150, 150}));
}

TEST_F(SceneGraph, ABarsSpanIsCentredOnItsMidpointButStaysInside) {
    ProgressTimer* bar = stage.add(ProgressTimer::create("img_mental_bar2.png"));
    bar->setPercentage(40);
    // At 40 percent the start is the midpoint less 0.2, held between 0 and 0.6: 0.5 gives 0.3,
    // while 0.9 would give 0.7 and is held at 0.6.
    for (const auto& [midpoint, start] : {std::pair{-1.0f, 0.0f}, {0.5f, 0.3f}, {0.9f, 0.6f}}) {
        bar->setMidpoint(midpoint);
        EXPECT_FLOAT_EQ(bar->spanStart(), start);
    }
    bar->setPercentage(250);
    EXPECT_EQ(bar->percentage(), 100);
}

TEST_F(SceneGraph, AWedgeStartsAtTwelveOClock) {
    stage
        .add(ProgressTimer::create("img_game_box.png", ProgressTimer::Shape::Anticlockwise),
             {.at = {200, 200}})
        ->setPercentage(37.5f);
    // 37.5 percent is 135 degrees, from twelve past nine to halfway towards six. The points lie at
    // about 45, 108, 162 and 315 degrees anticlockwise, so only the first two are lit.
    EXPECT_TRUE(isLit({180, 220}));
    EXPECT_TRUE(isLit({170, 190}));
    EXPECT_FALSE(isLit({190, 170}));
    EXPECT_FALSE(isLit({220, 220}));
}

TEST_F(SceneGraph, DrawingIsBatchedAndSkipsWhatCannotBeSeen) {
    for (int i = 0; i < 100; ++i) {
        stage.add(Sprite::fromFrame(i % 2 ? "img_gold.png" : "img_x.png"), {.at = screenCentre});
        stage.add(Sprite::fromFile("star.png"), {.at = screenCentre, .opacity = 0});
        stage.add(Sprite::fromFile("fire.png"), {.at = {-100, 0}});
    }
    // The two alternating frames share one call although they overlap. The transparent stars and
    // the fires beyond the left edge must add none.
    EXPECT_EQ(game.draw().canvas().drawCalls(), 1);
}

TEST_F(SceneGraph, ShapesJoinAnEarlierBatchOnlyOverWhatNothingSinceHasCovered) {
    struct Case {
        float apart;
        int drawCalls;
    };
    // A sheep and its number, a row of times: apart, their batches serve the whole row; touching, the
    // next sheep must wait for the number before it.
    for (const auto& [apart, drawCalls] : {Case{120, 2}, Case{10, 20}}) {
        SCOPED_TRACE(apart);
        stage.removeAllChildren();
        for (int i = 0; i < 10; ++i) {
            // Five to a row, by whole-number division: with 120 apart, i = 7 is column 2 of row 1,
            // at (280, 320).
            const Vec2 at{40 + apart * static_cast<float>(i % 5), 200 + apart * static_cast<float>(i / 5)};
            stage.add(Sprite::fromFile("img_sheep_head.png"), {.at = at});
            stage.add(Sprite::fromFile("star.png"), {.at = at});
        }
        EXPECT_EQ(game.draw().canvas().drawCalls(), drawCalls);
    }
}

TEST_F(SceneGraph, FramesAndFilesAreSeparateAndOutliveTheirCaches) {
    frameCache().addSheet("img_main");
    Sprite* frame = stage.add(Sprite::fromFrame("img_game.png"), {.at = screenCentre});
    // One name stands for two pictures here, the frame being narrower than the file.
    EXPECT_LT(frame->width(), Sprite::fromFile("img_game.png")->width());
    // With both caches emptied, the sprite on the stage must itself keep alive what it draws.
    frameCache().removeSheet("img_main");
    textureCache().clear();
    EXPECT_FALSE(frameCache().contains("img_game.png"));
    EXPECT_TRUE(isLit(screenCentre));
}

TEST_F(SceneGraph, ParticlesTrailBehindUnlessGroupedWhateverTheOpacity) {
    for (const bool isGrouped : {false, true}) {
        stage.removeAllChildren();
        Node* system = stage.add(
            std::make_shared<ParticleSystem>(Emitter{.duration = 0.2f, .isGrouped = isGrouped}, "fire.png"),
            {.at = {100, 100}, .opacity = 0});
        // Waits past the 0.2 s of emission, so that no particle is born at the new place and
        // lights it in the ungrouped case.
        game.wait(0.3);
        system->setX(300);
        EXPECT_EQ(isLit({100, 100}), !isGrouped);
        EXPECT_EQ(isLit({300, 100}), isGrouped);
    }
}

TEST_F(SceneGraph, ABurstKeepsToItsTotalAndRemovesItself) {
    // The rate would give 5000 particles in 0.1 s, but the total holds them to 30. At 0.4 s all
    // are still within their 0.5 s of life; by 0.7 s the last has died and the node has gone.
    const Weak<ParticleSystem> burst =
        stage.add(std::make_shared<ParticleSystem>(Emitter{.totalParticles = 30,
                                                           .emissionRate = 50000,
                                                           .duration = 0.1f,
                                                           .life = 0.5f,
                                                           .removesItselfWhenDone = true},
                                                   "star.png"));
    game.wait(0.4);
    EXPECT_EQ(burst->particleCount(), 30);
    game.wait(0.3);
    EXPECT_FALSE(burst);
}

TEST_F(SceneGraph, BothScenesRunDuringAFadeAndAnotherChangeCutsItShort) {
    const auto drifting = [](Node& node) { node.runAction(moveBy(10, {100, 0})); };
    // Weak, because the second change of scene destroys the stage; the reference must not be used
    // after that.
    const Weak<Node> first = &stage;
    const auto second = std::make_shared<Scene>();
    drifting(stage);
    drifting(*second);
    director().replaceScene(second, 2, color::white);
    game.wait(1);
    // Halfway through the fade of 2 s the screen is all but white. Each node has drifted a tenth
    // of its 100 points, so neither scene was paused.
    EXPECT_GT(colorAt(screenCentre).b, 250);
    EXPECT_NEAR(first->x(), 10, 0.01);
    EXPECT_NEAR(second->x(), 10, 0.01);

    director().replaceScene(std::make_shared<Scene>(), 2, color::black);
    // Checked before any more time passes: cutting the fade short lets go of the first scene at
    // once.
    EXPECT_FALSE(first);
    game.wait(2);
    EXPECT_FALSE(director().isFading());
    // Only the test's own pointer is left once the second fade has ended.
    EXPECT_EQ(second.use_count(), 1);
}

} // namespace
} // namespace flockbash
