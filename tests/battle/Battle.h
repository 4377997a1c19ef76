#pragma once

#include "battle/GameScene.h"
#include "support/Game.h"

namespace flockbash {

/// The least that makes the battle a scene, with its controls laid open.
class TestBattle : public GameScene {
public:
    static Ref<Scene> createScene() { return Scene::around<TestBattle>("TestBattle"); }

    using GameScene::addHeroList, GameScene::menuHeroCallback, GameScene::textDictionary;
    using GameScene::bottomFightAnimation, GameScene::endAttack, GameScene::fireSlot, GameScene::targetFrame;
    using GameScene::fileSheep, GameScene::makeSheep, GameScene::popDamageSheep, GameScene::showStuck;
    using GameScene::foe, GameScene::side, GameScene::sides, GameScene::isTopAuto, GameScene::turnTopHalf;
    using GameScene::initGame, GameScene::openGame, GameScene::stopGame, GameScene::isStop;
    using GameScene::isQuizOpen, GameScene::itemAttack, GameScene::useHeroBubble, GameScene::sheepSequence;

    int endings = 0;

private:
    void endGame() override {
        ++endings;
        stopGame();
    }
    void onLeave() override {}
};

/// A running game with 400 HP a side, empty piles and no timed sheep, seen from each half in turn.
class Battle : public testing::TestWithParam<Half> {
protected:
    explicit Battle(PlayMode mode = PlayMode::Classic) : scene(game.open<TestBattle>(mode)) {
        util().sheepList.clear();
        for (int kind = 0; kind < heroCount; ++kind)
            util().sheepList.push_back({kindAt(kind)});
        startGame();
    }

    void startGame() {
        for (Side* side : scene.sides())
            side->maxMental = 400;
        scene.initGame();
        scene.isStop = false;
        scene.scheduleUpdate();
    }

    Sheep& addSheep(Side& side, SheepColor color, int number) {
        scene.sheepSequence.at(static_cast<std::size_t>(side.sequenceIndex)) = indexOf(color) * 10 + number;
        return scene.makeSheep(side, SpawnCode::Next);
    }

    /// Fires a slot of so many sheep.
    void fire(Side& side, int sheep) {
        side.slot(0).setContent({SheepColor::Red, 1, sheep});
        scene.fireSlot(side, 0);
    }

    /// Releases a combo of exactly `power`, and lets its fire take its first step.
    void release(Side& side, int power) {
        fire(side, 1);
        side.pendingPowers = {power};
        side.gauge->showStill(power);
        scene.endAttack(side);
        game.step();
    }

    static int count(const Side& side, SheepColor color) {
        return static_cast<int>(std::ranges::count(side.pile->sheep(), color, &Sheep::color));
    }

    Game game;
    TestBattle& scene;
    Side& own = scene.side(GetParam());
    Side& foe = scene.foe(own);
};

inline void PrintTo(Half half, std::ostream* out) { *out << (half == Half::Top ? "Top" : "Bottom"); }

#define ON_BOTH_HALVES(suite)                                                                                \
    INSTANTIATE_TEST_SUITE_P(Battle, suite, testing::ValuesIn(bothHalves), testing::PrintToStringParamName())

} // namespace flockbash
