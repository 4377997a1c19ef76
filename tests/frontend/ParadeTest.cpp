/*
 * Checks how the flock moves and looks. The first two tests call the step, depth and shadow
 * functions with plain numbers. The others open the main screen in a simulated game, find nodes by
 * their picture or skeleton file, and compare what those nodes show as frames pass.
 */
#include "frontend/Parade.h"
#include "frontend/MainScene.h"
#include "support/Game.h"

#include <gmock/gmock.h>

namespace flockbash {
namespace {

using enum ParadeState;
using testing::AnyOf;

TEST(Parade, SheepWalkTurnAndBounceWithinTheirArea) {
    struct Row {
        Stride before;
        Stride after;
    };
    // A step is 35 across and 21 up or down. Going over a side cancels the whole step and drops
    // the slant: from 60, a step to the left would end at 25, short of the bound of 50, so the
    // sheep stays and turns Right. Going over the top or bottom still moves it across.
    const Row rows[] = {
        {{{100, 300}, Stand}, {{100, 300}, Stand}},
        {{{100, 300}, Reacting}, {{100, 300}, Reacting}},
        {{{100, 300}, Left}, {{65, 300}, Left}},
        {{{100, 300}, UpRight}, {{135, 321}, UpRight}},
        // Exactly onto a bound.
        {{{85, 251}, DownLeft}, {{50, 230}, DownLeft}},
        // A side comes before the top or the bottom.
        {{{2290, 231}, DownRight}, {{2290, 231}, Left}},
        {{{60, 300}, UpLeft}, {{60, 300}, Right}},
        {{{100, 240}, DownRight}, {{135, 240}, UpRight}},
        {{{100, 240}, DownLeft}, {{65, 240}, UpLeft}},
        {{{100, 320}, UpRight}, {{135, 320}, DownRight}},
        {{{100, 320}, UpLeft}, {{65, 320}, DownLeft}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(&row - rows);
        const Stride next = strideOn(row.before, wanderArea(false), 1);
        EXPECT_EQ(next.position, row.after.position);
        EXPECT_EQ(next.state, row.after.state);
    }
}

TEST(Parade, HeightDecidesDepthAndAFlyersShadow) {
    EXPECT_EQ(paradeZOrder(230, false, 0), 9528);
    // One unit of height outweighs a last argument of 11, so that a sheep lower down covers one
    // behind it.
    EXPECT_GT(paradeZOrder(230, false, 0), paradeZOrder(231, false, 11));
    EXPECT_EQ(paradeZOrder(700, true, 3), 12291);
    EXPECT_EQ(flyerShadowOpacity(230), 255);
    EXPECT_EQ(flyerShadowOpacity(490), 127);
    // A straight fall through half at 490 would reach zero at 750, so 800 shows the result being
    // held there.
    EXPECT_EQ(flyerShadowOpacity(800), 0);
}

TEST(Parade, AWalkerFacesWhereItGoesWithItsShadowAndSometimesRests) {
    Game game;
    game.open<MainScene>();
    const Node& figure = *game.showing("sheep0.json").at(0);
    const Node& sheep = *figure.parent();
    const Node& shadow = *game.showing("shadow.png").at(0);
    int framesWalked = 0;
    int framesRested = 0;
    for (int frame = 0; frame < 60 * 600; ++frame) {
        const float before = sheep.x();
        game.step();
        ASSERT_EQ(shadow.position(), sheep.position());
        // A frame without sideways movement counts as rest only while "stand" plays; other
        // animations count in neither total.
        if (sheep.x() == before) {
            framesRested += figure.content().animation == "stand";
            continue;
        }
        ++framesWalked;
        ASSERT_EQ(figure.scale().x, sheep.x() > before ? 1 : -1);
        ASSERT_EQ(figure.content().animation, "walk");
    }
    EXPECT_GT(framesRested, 120);
    EXPECT_GT(framesWalked, framesRested);
}

TEST(Parade, ATappedSheepReactsOnceAndADraggedOneDoesNot) {
    Game game;
    game.open<MainScene>(PlayMode::Stream);
    Node& figure = *game.showing("sheep0.json").at(0);
    figure.parent()->setPosition({200, 300});
    const auto animation = [&] { return figure.content().animation.value(); };
    const auto wandering = AnyOf("stand", "walk");
    constexpr Vec2 body{200, 160};

    game.drag(body, body + Vec2{0, 15});
    EXPECT_THAT(animation(), wandering);

    // One less than the drag above: 15 units already make it a drag, while 14 still count as a
    // tap.
    game.drag(body, body + Vec2{0, 14});
    const Vec2 stoppedAt = figure.parent()->position();
    game.wait(0.2);
    EXPECT_THAT(animation(), AnyOf("lv up", "eat", "reverse"));
    EXPECT_EQ(figure.parent()->position(), stoppedAt);
    EXPECT_TRUE(game.waitUntil([&] { return testing::Value(animation(), wandering); }, 4));
}

TEST(Parade, CloudsAndSmokeKeepComingAndDoNotPileUp) {
    Game game;
    game.open<MainScene>();
    const Node& backdrop = *game.showing("img_back.jpg").at(0);
    EXPECT_EQ(backdrop.childByName("cloud")->children().size(), 4u);
    game.wait(164);
    EXPECT_EQ(backdrop.childByName("cloud")->children().size(), 10u);
    EXPECT_THAT(backdrop.childByName("smog")->children().size(),
                testing::AllOf(testing::Ge(2u), testing::Le(8u)));
}

} // namespace
} // namespace flockbash
