#pragma once

#include "platform/Format.h"
#include "support/VersusPlayer.h"
#include "versus/GameMultiScene.h"

namespace flockbash {

/// The versus scene with its battle laid open, for setting up a situation.
class OpenVersus : public GameMultiScene {
public:
    static Ref<Scene> createScene() { return Scene::around<OpenVersus>("GameMultiScene"); }

    using GameScene::bottom, GameScene::top, GameScene::side, GameScene::sides, GameScene::isStop;
    using GameScene::isPause;
    using GameScene::isQuizOpen, GameScene::itemAttack, GameScene::makeSheep, GameScene::sheepSequence;
};

enum class Rival { Person, Computer };

/// A versus mode, just opened by someone who has read its help and owns the first `heroes` heroes.
class VersusGame : public Game {
public:
    /// `scale` is that of the drawing, in pixels a point.
    explicit VersusGame(PlayMode mode, int heroes = starterHeroCount, unsigned seed = 1, float scale = 1)
        : Game(saved(heroes, seed, scale)), scene(open<OpenVersus>(mode)) {}

    OpenVersus& scene;
    VersusPlayer bottom{*this, Half::Bottom};
    VersusPlayer top{*this, Half::Top, {.secondsPerTap = 0.7}};

    int menuCount() const { return static_cast<int>(showing("DIFFICULTY").size()); }

    /// From the pre-game menus to the opening of play.
    void start(Rival rival = Rival::Person) {
        if ((rival == Rival::Computer) != shows("img_tuto_ai.png"))
            bottom.switchComputer();
        if (rival == Rival::Person)
            top.getReady();
        bottom.getReady();
        ASSERT_TRUE(waitUntil([this] { return !scene.isStop; }, 6.1));
    }

    /// The same, with no sheep but those that the test drops.
    void startEmpty(Rival rival = Rival::Person) {
        start(rival);
        for (Side* side : scene.sides()) {
            side->timers->stopAllActions();
            side->pile->clear();
        }
    }

    /// Drops a sheep onto the floor of a pile, at `x`. It shows there after a step.
    Sheep& drop(Half half, SheepColor color, int number, float x) {
        return scene.side(half).pile->add({.color = color, .number = number, .droppedAt = Vec2{x, 161}});
    }

    /// One side fires a slot that leaves the other no HP; then waits for the result views.
    void knockOut(Half loser) {
        scene.side(loser).mental = 1;
        Slot& slot = scene.side(opposite(loser)).slot(0);
        slot.setContent({SheepColor::Red, 1, 5});
        slot.activate();
        ASSERT_TRUE(waitUntil([this] { return scene.isStop; }, 5));
        wait(5.1);
    }

private:
    static SimulationOptions saved(int heroes, unsigned seed, float scale) {
        SimulationOptions options{
            .seed = seed,
            .stored = {{"isExtraTutorial", true}, {"isClassicTutorial", true}, {"isHeroTutorial", true}},
            .scale = scale};
        for (int kind = starterHeroCount; kind < heroes; ++kind)
            options.stored[formatted("haveSheep%d", kind)] = true;
        return options;
    }
};

} // namespace flockbash
