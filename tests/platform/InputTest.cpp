/*
 * Sends touches, drags and the back key through a running game and checks which node hears them.
 * The fixture puts a Field on a blank layer and adds buttons and blockers below it, so whatever
 * those do not swallow falls through and is counted there. The tests compare that count with the
 * button presses, except the scroll view's, which reads its offset.
 */
#include "core/Blocker.h"
#include "platform/scene/ScrollView.h"
#include "support/Game.h"

namespace flockbash {
namespace {

/// Counts what reaches the bottom of the screen.
struct Field : Layer {
    Field() {
        listenForTouches(TouchMode::AllAtOnce);
        listenForKeys();
    }
    void onTouchesBegan(std::span<const Touch> began) override { touches += static_cast<int>(began.size()); }
    void onKeyReleased(Key /*key*/) override { ++keys; }

    int touches = 0;
    int keys = 0;
};

struct Input : testing::Test {
    static constexpr Vec2 spot{200, 200};

    Game game;
    // Must stay below `game`: members are initialised in the order they are declared.
    Field& field = *game.openBlank().add(std::make_shared<Field>());
    int presses = 0;

    MenuItem* addButton(Node& parent, int z = 0) {
        return parent.add(Menu::create(), z)
            ->add(MenuItem::create({100, 100}, [this] { ++presses; }), {.at = spot});
    }
};

TEST_F(Input, OnlyAShownEnabledButtonSwallowsATouch) {
    MenuItem* button = addButton(*field.add(Node::create()));
    game.tap(spot);
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(field.touches, 0);

    button->setEnabled(false);
    game.tap(spot);
    button->setEnabled(true);
    button->parent()->parent()->setVisible(false);
    game.tap(spot);
    EXPECT_EQ(presses, 1);
    // One tap while the button was disabled, and one while the node above its menu was hidden.
    EXPECT_EQ(field.touches, 2);
}

TEST_F(Input, TheTopmostDrawnComesFirst) {
    addButton(field, 1);
    addBlocker(field);
    game.tap(spot);
    EXPECT_EQ(presses, 1);
    // This node shares the menu's z of 1 but was added later, so its blocker now comes before the
    // button.
    addBlocker(*field.add(Node::create(), 1));
    game.tap(spot);
    EXPECT_EQ(presses, 1);
}

TEST_F(Input, ABlockerHoldsEightFingersAndANinthStillPressesNothing) {
    addButton(field);
    addBlocker(field);
    // Fingers 0 to 7 fill the blocker; finger 8 is the ninth, and the only one lifted.
    for (int finger = 0; finger < 9; ++finger)
        game.touch(TouchPhase::Began, finger, spot);
    game.touch(TouchPhase::Ended, 8, spot);
    EXPECT_EQ(field.touches, 0);
    EXPECT_EQ(presses, 0);
}

TEST_F(Input, APressIsDroppedWhenItsFingerLeavesOrItsButtonIsTakenAway) {
    const std::function<void(MenuItem&)> mishaps[] = {
        [&](MenuItem&) {
            game.touch(TouchPhase::Moved, 0, {500, 500});
        },
        [&](MenuItem&) { game.touch(TouchPhase::Cancelled, 0); },
        [](MenuItem& button) { button.setEnabled(false); },
        [](MenuItem& button) { button.removeFromParent(); },
        [&](MenuItem&) { addBlocker(field); },
    };
    for (const auto& mishap : mishaps) {
        field.removeAllChildren();
        MenuItem* button = addButton(field);
        game.touch(TouchPhase::Began, 0, spot);
        mishap(*button);
        game.step();
        // A press would count at this release, so one check after the loop covers all the mishaps.
        game.touch(TouchPhase::Ended, 0, spot);
    }
    EXPECT_EQ(presses, 0);
}

TEST_F(Input, APausedNodeHearsNothingButItsChildrenDo) {
    addButton(field);
    field.pause();
    game.tap(spot);
    game.tap({500, 500});
    game.back();
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(field.touches + field.keys, 0);
}

TEST_F(Input, DuringAFadeOnlyTheIncomingSceneListensAndOnlyOnceItShows) {
    addButton(field);
    const auto incoming = std::make_shared<Scene>();
    const Field& next = *incoming->add(std::make_shared<Field>());
    game.touch(TouchPhase::Began, 1, spot);
    // The fade takes 2 s: the first wait ends at 0.9 s, before its middle, and the second at 1.1
    // s, after it.
    director().replaceScene(incoming, 2, color::black);
    game.touch(TouchPhase::Ended, 1, spot);
    game.wait(0.9);
    game.tap(spot);
    game.back();
    EXPECT_EQ(presses + field.keys + next.touches + next.keys, 0);

    game.wait(0.2);
    game.tap(spot);
    game.back();
    EXPECT_EQ(presses + field.keys, 0);
    EXPECT_EQ(next.touches + next.keys, 2);
}

TEST_F(Input, AScrollViewCoastsAndStopsAtItsEnds) {
    ScrollView* view = field.add(ScrollView::create({300, 300}, {300, 1000}), {.at = {100, 100}});
    game.drag({50, 200}, {50, 100});
    EXPECT_EQ(view->contentOffset().y, 0);

    // The finger moves only 40 down, so an offset beyond -80 needs coasting. Sideways nothing
    // moves, as content and view are both 300 wide.
    game.drag({200, 300}, {260, 260});
    game.wait(2);
    EXPECT_LT(view->contentOffset().y, -80);
    EXPECT_EQ(view->contentOffset().x, 0);
    game.drag({200, 390}, {200, -600});
    game.wait(2);
    // The end is the view's height less the content's: 300 - 1000 = -700.
    EXPECT_EQ(view->contentOffset().y, -700);
}

} // namespace
} // namespace flockbash
