/*
 * Checks how actions and timers behave over simulated time. The fixture opens a blank stage with
 * one node; tests start actions on it, advance the game by steps of 1/60 second, and read the node
 * or the log that note() callbacks fill. The members initialize each other in order: game, stage,
 * node.
 */
#include "platform/actions/Actions.h"
#include "support/Game.h"

#include <gmock/gmock.h>

namespace flockbash {
namespace {

using testing::ElementsAre;

struct Actions : testing::Test {
    Game game;
    Layer& stage = game.openBlank();
    Node& node = *stage.add(Node::create());
    std::vector<std::string> log;

    ActionPtr note(const char* word) {
        // Keeps only the pointer, so the word must outlive the action; a literal does.
        return call([this, word] { log.emplace_back(word); });
    }
};

TEST_F(Actions, NothingRunsBeforeTheNextStep) {
    node.runAction(sequence(note("first"), call([&] { node.runAction(note("started meanwhile")); })));
    EXPECT_TRUE(log.empty());
    game.step();
    EXPECT_THAT(log, ElementsAre("first"));
    game.step();
    EXPECT_THAT(log, ElementsAre("first", "started meanwhile"));
}

TEST_F(Actions, RepeatsCarryLeftoverTimeAndSkipNoCall) {
    // 1000 delays of 0.007 make 7 seconds, or 420 steps, so two or three ticks fall due in one
    // step. The log ends up with 1000 ticks and "done".
    node.runAction(sequence(repeat(1000, sequence(note("tick"), delay(0.007f))), note("done")));
    game.wait(7 - 1.0 / 60);
    EXPECT_NE(log.back(), "done");
    game.step();
    EXPECT_EQ(log.size(), 1001u);
}

TEST_F(Actions, MovesAndJumpsAddUp) {
    node.runAction(moveBy(1, {0, -100}));
    node.runAction(forever(jumpBy(1, {}, 20)));
    node.runAction(moveBy(0.5f, {40, 0}));
    game.wait(0.5);
    // Half way, the fall gives -50 and the jump is at its top of 20, hence -30.
    EXPECT_TRUE(isNear(node.position(), {40, -30}));
    game.wait(99.5);
    EXPECT_TRUE(isNear(node.position(), {40, -100}));
}

TEST_F(Actions, AFadeStartsFromThePresentOpacityAndTogetherWaitsForItsLongest) {
    node.setOpacity(100);
    node.runAction(sequence(together(fadeOut(1), scaleTo(2, 3, Ease::ElasticOut)), note("done")));
    game.wait(0.5);
    EXPECT_NEAR(node.opacity(), 50, 1);
    game.wait(1.4);
    EXPECT_TRUE(log.empty());
    game.wait(0.1);
    EXPECT_THAT(log, ElementsAre("done"));
    EXPECT_EQ(node.scale(), Vec2(3, 3));
}

TEST_F(Actions, ACallbackMayStopItsOwnActionOrRemoveItsOwnNode) {
    node.runAction(forever(sequence(note("once"), call([&] { node.stopActionsByTag(7); }), note("never"))),
                   7);
    const Weak<Node> doomed = stage.add(Node::create());
    Node* child = doomed->add(Node::create());
    // Removing the parent from its child's own callback must end the rest of this sequence and the
    // child's other action.
    child->runAction(sequence(call([&] { doomed->removeFromParent(); }), note("never")));
    child->runAction(note("never"));
    game.wait(1);
    EXPECT_THAT(log, ElementsAre("once"));
    EXPECT_FALSE(doomed);
}

TEST_F(Actions, WaitUntilTheirNodeIsInTheRunningScene) {
    const Ref<Node> outsider = Node::create();
    outsider->runAction(moveBy(1, {60, 0}));
    game.wait(5);
    stage.add(outsider);
    game.wait(0.5);
    EXPECT_TRUE(isNear(outsider->position(), {30, 0}));
}

TEST_F(Actions, ResumingEverythingDoesNotReleaseANodePausedByItself) {
    node.runAction(note("parent"));
    node.add(Node::create())->runAction(note("child"));
    node.pause();
    scheduler().pauseAll();
    game.step();
    EXPECT_TRUE(log.empty());
    scheduler().resumeAll();
    game.step();
    // The pause of a node does not reach the child that was added to it.
    EXPECT_THAT(log, ElementsAre("child"));
    node.resume();
    game.step();
    EXPECT_THAT(log, ElementsAre("child", "parent"));
}

TEST_F(Actions, TimersOutliveStopAllActionsAndFollowTheTimeScale) {
    node.schedule(1, 0.2f, [&] { log.emplace_back("tick"); });
    node.stopAllActions();
    game.wait(1);
    EXPECT_EQ(log.size(), 5u);
    scheduler().setTimeScale(2);
    game.wait(1);
    node.unschedule(1);
    game.wait(1);
    // Five ticks in the first second, ten in the next at double speed, none after unschedule.
    EXPECT_EQ(log.size(), 15u);
}

TEST_F(Actions, ASharedSpeedChangesAnActionOnItsWay) {
    const auto speed = std::make_shared<float>(1);
    node.runAction(atSpeed(speed, moveBy(10, {100, 0})));
    game.wait(1);
    *speed = 4;
    game.wait(1);
    // One second at 10 units a second, then one at 40.
    EXPECT_TRUE(isNear(node.position(), {50, 0}));
}

} // namespace
} // namespace flockbash
