/*
 * Drives the interface widgets through simulated touches: the question box, the picture button
 * with a fitted text and the scrolling menu. The Box2D point query is tested here as well, in a
 * small world of its own. The widget tests put their nodes on a blank scene and judge them by
 * callbacks, sounds, sizes and whether a node still exists.
 */
#include "core/Fonts.h"
#include "core/MyMenuItem.h"
#include "core/QueryCallback.h"
#include "core/ScrollMenu.h"
#include "core/ToastBox.h"
#include "platform/scene/ScrollView.h"
#include "support/Game.h"

#include <box2d/box2d.h>

namespace flockbash {
namespace {

struct Asker : Layer, ToastBoxDelegate {
    // The name and the button index are joined, so the second button of "quit" leaves "quit1".
    void clickedButtonAtIndex(ToastBox& box, int index) override {
        answer = box.name() + std::to_string(index);
    }
    std::string answer;
};

TEST(ToastBox, BlocksTheScreenUntilItIsAnswered) {
    Game game;
    Asker& screen = *game.openBlank().add(std::make_shared<Asker>());
    // This item fills the screen and fails the test when pressed, so the tap at (20, 20) passes
    // only if the box above keeps it.
    screen.add(Menu::create())
        ->add(MenuItem::create(screenSize, [] { ADD_FAILURE(); }), {.at = screenCentre});
    // The weak reference does not keep the box alive, so it turns false once the answered box is
    // gone from the scene.
    const Weak<ToastBox> box = ToastBox::showOn(screen, "quit", "Leave?", "no", "yes");
    game.tap({20, 20});
    EXPECT_TRUE(util().isDialogOpen);
    EXPECT_LT(game.showing("yes").back()->screenBox().right(), game.showing("no").back()->screenBox().left());

    game.tapOn("yes");
    EXPECT_EQ(screen.answer, "quit1");
    EXPECT_EQ(game.heard("snd_confirm2.mp3"), 1);
    EXPECT_FALSE(util().isDialogOpen);
    EXPECT_FALSE(box);
}

TEST(ToastBox, GrowsWithItsMessageAndClosesWithoutAListener) {
    Game game;
    // The empty last text stands for a box with a single button, and the parent here is no
    // delegate, so closing must work with nobody to tell.
    const Weak<ToastBox> box = game.openBlank().add(std::make_shared<ToastBox>("1\n2\n3\n4\n5", "OK", ""));
    EXPECT_EQ(box->box().size(), Size(500, 380));
    game.tapOn("OK");
    EXPECT_EQ(game.heard("snd_cancel.mp3"), 1);
    EXPECT_FALSE(box);
}

TEST(MyMenuItem, FitsALongTextAndFallsBackOnAPictureFile) {
    Game game;
    game.openBlank();
    const auto labelOf = [](const Ref<MyMenuItem>& button) {
        return button->selectedImage()->childByName<Label>("text");
    };
    const TextStyle style{.font = font::display, .size = 35};
    EXPECT_EQ(labelOf(MyMenuItem::create("box_yellow.png", {180, 70}, {})), nullptr);
    EXPECT_EQ(labelOf(MyMenuItem::create("box_yellow.png", {180, 70}, {}, "OK", style))->scale().x, 1);

    const auto wordy = MyMenuItem::create("box_yellow.png", {180, 70}, {}, "A MUCH LONGER TEXT", style);
    // The label may use the button's width less 20, here 180 - 20 = 160. A wider text is scaled by
    // 160 over its natural width, while "OK" fits and keeps scale 1.
    EXPECT_FLOAT_EQ(labelOf(wordy)->scale().x, 160 / Label::create("A MUCH LONGER TEXT", style)->width());
    EXPECT_EQ(labelOf(wordy)->size(), Size(160, 70));

    EXPECT_EQ(MyMenuItem::create("sheep_back.png", {})->size(), Size(100, 100));
    EXPECT_TRUE(frameCache().contains("sheep_back.png"));
}

/// A 200 x 200 list at (100, 100) with one item that sticks out above it.
struct ScrollingMenu : testing::Test, SheepInfoSource {
    static constexpr Vec2 onItem{200, 250};

    ScrollingMenu() {
        ScrollMenu* menu = view.container()->add(ScrollMenu::create());
        menu->add(MenuItem::create({200, 400}, [this] { ++presses; }), {.at = {100, 200}});
        menu->setMenuDetailSprite(*holder.add(Node::create()), *this);
    }
    void showSheepInfo(Node& bubble, MenuItem& /*item*/) override { bubble.parent()->setVisible(true); }

    Game game;
    // The order of these members matters: the stage comes from the game, and the view and the
    // holder are added to the stage.
    Layer& stage = game.openBlank();
    ScrollView& view = *stage.add(ScrollView::create({200, 200}, {200, 400}), {.at = {100, 100}});
    Node& holder = *stage.add(Node::create(), {.visible = false});
    int presses = 0;
};

TEST_F(ScrollingMenu, SixteenPointsMakeATapADrag) {
    // The wobble is applied to both axes, and 15.9 on each is about 22.5 along the diagonal, so
    // the limit of 16 holds for each axis and not for the distance.
    for (const auto& [wobble, isTap] : {std::pair{15.9f, true}, {16.0f, false}}) {
        presses = 0;
        game.touch(TouchPhase::Began, 0, onItem);
        game.touch(TouchPhase::Moved, 0, onItem - Vec2{wobble, wobble});
        // The detail bubble shows while the touch still counts as a tap and goes as soon as it
        // becomes a drag.
        EXPECT_EQ(holder.isVisible(), isTap);
        game.touch(TouchPhase::Ended, 0, onItem - Vec2{wobble, wobble});
        EXPECT_EQ(presses, isTap ? 1 : 0);
        EXPECT_FALSE(holder.isVisible());
    }
    // Both rounds scroll the list, 15.9 + 16 = 31.9 points in all; the drag alone would not get
    // past -30.
    EXPECT_LT(view.contentOffset().y, -30);
}

TEST_F(ScrollingMenu, DeclinesTouchesOutsideItsViewAndANinthFinger) {
    // The view ends at y = 300, but the item reaches on above it, so this point is over the item
    // and outside the view.
    game.tap({200, 350});
    // Fingers count from 0, so number 8 is the ninth.
    game.touch(TouchPhase::Began, 8, onItem);
    game.touch(TouchPhase::Ended, 8, onItem);
    EXPECT_EQ(presses, 0);
    EXPECT_FALSE(holder.isVisible());
}

TEST(QueryCallback, FindsOnlyADynamicBodyThatContainsThePoint) {
    b2World world({0, 0});
    const auto addBall = [&](b2BodyType type, float x) {
        b2BodyDef body;
        body.type = type;
        body.position = {x, 0};
        b2CircleShape ball;
        ball.m_radius = 1;
        return world.CreateBody(&body)->CreateFixture(&ball, 1);
    };
    const auto found = [&](b2Vec2 point) {
        QueryCallback query(point);
        world.QueryAABB(&query, {point, point});
        return query.fixture;
    };
    const b2Fixture* sheep = addBall(b2_dynamicBody, 0);
    addBall(b2_staticBody, 5);
    // (0.6, 0.6) lies about 0.85 from the centre of the ball of radius 1. (0.9, 0.9) lies about
    // 1.27 away, outside the ball but inside its bounding box, so the overlap alone must not
    // count.
    EXPECT_EQ(found({0.6f, 0.6f}), sheep);
    EXPECT_EQ(found({0.9f, 0.9f}), nullptr);
    EXPECT_EQ(found({5, 0}), nullptr);
}

} // namespace
} // namespace flockbash
