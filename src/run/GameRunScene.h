#pragma once

#include "common/AttackGauge.h"
#include "common/HeroList.h"
#include "common/Pile.h"
#include "common/PlayScene.h"
#include "common/SlotButton.h"
#include "run/ItemShop.h"
#include "run/Rules.h"
#include "run/RunHud.h"
#include "run/RunRoad.h"

#include <queue>

namespace flockbash {

/// Everything that starts afresh with each run.
struct RunState {
    std::array<bool, Util::itemCount> useItem{};
    /// In metres.
    float distance = 0;
    /// In points of road a frame.
    float speed = 0;
    float timeLeft = 0;
    /// The whole second on the clock at which the field starts to flash. It does so once in a run.
    std::optional<int> warnTime = 2;
    /// The check points passed.
    int checkPointIndex = 0;
    int runGold = 0;
    /// The sheep filed since the last failed wave.
    int comboCount = 0;

    // Each colour has the slot of its own index.

    /// The sheep filed, which land with the next frame.
    std::array<std::queue<ClickData>, colorCount> clickQueues{};
    /// The last number landed; 0 for none, or for a wild sheep.
    std::array<int, colorCount> slotNumber{};
    std::array<int, colorCount> slotSize{};

    /// The sheep of each colour that the wave is waiting for. A judgement closes a colour by zeroing it.
    std::array<int, colorCount> waveColorCount{};
    /// With extra time, the waves until one brings a head sheep.
    int headWaveCount = 0;
    bool isHeadTapped = false;

    /// The clock is not running: the run has not opened yet, or its time is up.
    bool isIdle = true;
    bool isCheckPoint = false;
    /// A wave has ended and the next is not all there yet.
    bool isBottomAttack = false;
    /// An auto-collect is running.
    bool isBottomBrain = false;
    /// A tap has just been refused.
    bool isBottomStuck = false;
    bool isGoldSound = false;

    /// The hero has stopped to wait for the last attack.
    bool isStand = false;
    /// The last attack has been announced, or the run has finished without one.
    bool isLastAttackSpent = false;
    /// The run finishes as soon as its speed has run out.
    bool isFinish = false;

    bool isTapLock() const { return isBottomAttack || isBottomBrain; }
    /// The number that the slot's next sheep must follow.
    int lastNumber(int slot) const {
        return clickQueues[slot].empty() ? slotNumber[slot] : clickQueues[slot].back().number;
    }
};

/// The RUN mode: one player sorts waves of sheep against the clock to keep a hero running.
/// One scene serves any number of runs, with the hero panel between them.
class GameRunScene : public PlayScene {
public:
    static Ref<Scene> createScene() { return Scene::around<GameRunScene>("GameRunScene"); }
    void init();

    const RunState& state() const { return state_; }

    bool onTouchBegan(const Touch& touch) override;
    void update(float seconds) override;

private:
    enum class SpawnCode { Normal = -2, Head = -1 };
    /// A run ends when its speed has run out, or at once if the time finds the hero with none.
    enum class Finish { Decayed, Immediate };

    /// Where fires reach the hero, on the screen.
    static constexpr Vec2 heroTarget{110, 675};
    /// Marks the last attack's fire, whose tag is the speed that it brings. The eye cannot tell it from 255.
    static constexpr int finalFireOpacity = 254;
    /// A head sheep has no slot: a tap on it files all the others.
    static constexpr SheepColor headColor = SheepColor::White;
    /// The waves from one head sheep to the next, with extra time.
    static constexpr int headWaveInterval = 3;

    // GameRunScene.cpp: the screen.
    void addField();
    void addSlots();
    void addAttackBar();
    void onLeave() override;
    void menuRankCallback();

    // HeroPick.cpp: the panel between runs.
    void showBottomMenuView();
    void applyStoredPick();
    void menuBottomHeroCallback(HeroTile& tile);
    void pickHero(HeroTile& tile);
    void menuBottomReadyCallback();
    void enterGame();
    void menuTutorialCallback();

    // Start.cpp: the countdown and the booster.
    void initGame();
    void openGame();
    void endBooster();
    void startFirstWave();

    // Field.cpp: sheep, taps and filing.
    void spawnBottomSheep(SpawnCode code);
    int headCount() const;
    void showBottomStuck();
    void endBottomStuck();
    void showBottomEmitter(Sheep& sheep);
    run::Judgement checkIsPerfect(const Sheep& filed, int slot);
    void showPerfectLabel(const Sheep& sheep, bool isGood);
    void removeBottomEmitter(int slot);
    void countBottomBrain();

    // Waves.cpp: from one wave to the next.
    ActionPtr pourWave();
    void endWaveIfJudged();
    void praiseWave();
    void failWave();
    void sendNextWave();
    void clickBottomSlot(int slot);
    void bottomRealAttack(Node& fire);
    void setDamage(int gain);
    void endIsBottomAttack();

    // Progress.cpp: the clock, the road and the check points.
    void countDown(float seconds);
    void stopWarning();
    float advance(float seconds);
    void slowDown(float seconds);
    void collectCoin();
    void countGold();
    void endIsGoldSound();
    void stopAtCheckPoint();
    void endCheckPoint();

    // Finish.cpp: from time-up back to the panel.
    void endGame();
    void showLastAttack();
    void spendHeadSheep();
    void announceLastAttack();
    void showLastComboAttack();
    void showAttackEmitter();
    void runActionByAction();
    void endBottomAttack();
    void bottomAttack();
    void hurryToFinish();
    void finish(Finish kind);
    void sendBestRank(int score);
    void resetGame();

    RunState state_;
    SheepKind heroKind{};
    std::optional<Pile> pile;
    std::optional<ItemShop> shop;
    std::optional<RunHud> hud;

    RunRoad* roadNode = nullptr;
    Node* fieldLayer = nullptr;
    std::array<SlotButton*, colorCount> slotButtons{};
    /// Holds the sparks on their way to the slots.
    Node* emitterNode = nullptr;
    /// Holds the fires on their way to the hero, which a check point holds up.
    Node* effectLayer = nullptr;
    Node* warnLayer = nullptr;
    AttackGauge* attackBar = nullptr;
    /// The spark that rides on the gauge's fill.
    Node* attackFire = nullptr;
    Weak<ParticleSystem> finalFire;
    EffectId attackSoundId{};

    /// The hero panel's parts, good for as long as it is up.
    struct {
        HeroGrid grid;
        Node* heroSelector = nullptr;
        HeroTile* picked = nullptr;
        MyMenuItem* readyButton = nullptr;
        MyMenuItem* infoButton = nullptr;
        bool isReady = false;
    } panel;
};

/// The black lettering, edged in white, of what is called out over the field.
TextStyle calloutStyle(int size, Color color = color::black);

} // namespace flockbash
