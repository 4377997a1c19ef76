#pragma once

#include "battle/ComboLabel.h"
#include "battle/HeroPicker.h"
#include "battle/NextBox.h"
#include "battle/Planning.h"
#include "battle/Slot.h"
#include "common/AttackGauge.h"
#include "common/Meter.h"
#include "platform/audio/Audio.h"

namespace flockbash {

/// The flame that a combo releases. From then on it is visible, and its tag is the power that it has left.
using Fire = ParticleSystem;

/// The opacity that marks a fire as waiting at the foe's meter for the foe's combo to end.
constexpr int heldBackMark = 254;

/// Where a combo's fireballs fly: at the foe's meter, or at the side's own to meet the fire coming in.
enum class EmitterKind { Attack, Defence };

/// The waits that can be called off, by their action tags on the bottom side. The top side's are one higher.
enum class Timer {
    BrainEnd = 20,
    ComboEnd = 5158,
    SpeedUpEnd = 6000,
    /// The bottom side's only.
    BalloonEnd = 6002,
    PaintBuffEnd = 6003,
    PaintAttackEnd = 6005,
};

/// What a side has done in one game.
struct Stats {
    int attacks = 0;
    int largestSlot = 0;
    int totalPower = 0;
    int strongestCombo = 0;
    int cancelledFires = 0;
    int heroesUsed = 0;
};

/// All that a side starts each game afresh with.
struct SideState {
    int mental = 0;
    /// The power of the foe's fires that are on their way here.
    int incomingDamage = 0;
    /// It has had its wild sheep for danger level 1, and for level 2.
    std::array<bool, 2> rescued{};
    Stats stats;

    /// How many sheep of the sequence it has been dealt.
    int sequenceIndex = 0;
    bool spawnEnabled = false;

    bool isReady = false;
    /// A refused tap has locked its pile for a moment.
    bool isStuck = false;
    /// A combo is charging.
    bool isAttack = false;
    /// The powers of the slots fired in that combo.
    std::vector<int> pendingPowers;
    int fireCounter = 0;
    EmitterKind emitterKind = EmitterKind::Attack;

    bool isShield = false;
    bool isWizardSuccess = false;
    /// The foe's BALLOON is crossing this half. Kept only for the top one, where it hinders the computer.
    bool isBalloon = false;
    /// The foe's PAINTER has greyed this pile.
    bool isPaint = false;
    /// BRAIN's auto-play is running.
    bool isBrain = false;
    Plan brainQueue;
};

/// One half of a battle. Its nodes are laid out as the bottom half's are.
struct Side : SideState {
    explicit Side(Half half) : half(half) {}

    const Half half;

    // What the derived scene chooses.

    /// Of the three slots.
    int slotCount = 2;
    int maxMental = 0;
    int startSheep = 0;
    /// Seconds from one burst of three sheep to the next.
    float spawnInterval = 0;
    /// A combo is released a second after its gauge has filled. Otherwise it waits for endAttack.
    bool releasesByItself = true;

    // The half.

    Sprite* background = nullptr;
    Node* sideLayer = nullptr;
    std::unique_ptr<Pile> pile;
    /// Seconds counted towards the next burst.
    float spawnTime = 0;
    /// Where the next bomb drops, from the lower left corner of the area that bombs drop in.
    int bombX = 0;
    int bombY = 0;
    /// None in HERO mode.
    std::optional<NextBox> nextBox;
    Menu* slotMenu = nullptr;
    std::array<Slot*, 3> slots{};
    ComboLabel* comboLabel = nullptr;
    /// Holds the sheep in flight.
    Node* emitterNode = nullptr;
    AttackGauge* gauge = nullptr;
    Meter* meter = nullptr;
    /// Blinks red at low HP. Its tag is the danger level that it shows.
    Node* dangerLayer = nullptr;
    /// Over the whole screen, and never turned.
    Node* effectLayer = nullptr;
    /// Runs everything that this side has yet to do, so that the end of a game can call it all off.
    Node* timers = nullptr;

    // Its attacks.

    /// That of its latest combo.
    Weak<Fire> fire;
    /// Those charging or on their way, oldest first.
    std::vector<Fire*> fires;
    EffectId attackSound{};

    // Its heroes.

    HeroPicks heroPick;
    std::optional<HeroPicker> heroPicker;
    /// Set by whoever builds the pre-game menu.
    Weak<MyMenuItem> readyButton;
    Weak<Node> shieldSprite;
    Weak<Skeleton> speedAnimation;
    EffectId speedSound{};
    Weak<Skeleton> brainAnimation;
    /// The id of the quiz whose time the auto-play runs on.
    int brainQuizId = 0;

    bool isTop() const { return half == Half::Top; }
    Slot& slot(int index) const { return *slots.at(static_cast<std::size_t>(index)); }
    std::span<Slot* const> usableSlots() const {
        return std::span(slots).first(static_cast<std::size_t>(slotCount));
    }
    /// What the usable slots hold now, and what they will once every sheep on its way has landed.
    std::vector<SlotContent> slotContents() const;
    std::vector<SlotContent> expectedContents() const;
    /// The power of the combo that is charging.
    int charge() const;
    /// Puts the half back where it belongs.
    void stopShaking();

    void startTimer(Timer timer, float seconds, std::function<void()> function);
    void stopTimer(Timer timer);
    /// Starts it in place of any that is running.
    void restartTimer(Timer timer, float seconds, std::function<void()> function);
};

} // namespace flockbash
