#pragma once

#include "battle/Side.h"
#include "common/PlayScene.h"
#include "core/TextTable.h"

namespace flockbash {

class Quiz;

/// What the sheep factory is to make: one of these, a wildSheep or a heroBubble.
enum class SpawnCode { Damage = -3, Next = -2, Bomb = -1, FirstBubble = 100 };

constexpr SpawnCode wildSheep(SheepColor color) { return static_cast<SpawnCode>(color); }
constexpr SpawnCode heroBubble(SheepKind kind) {
    return static_cast<SpawnCode>(static_cast<int>(SpawnCode::FirstBubble) + indexOf(kind));
}

/// The two-sided battle that the versus modes and the tutorial are built on: piles, slots, combos, fire and
/// hero powers. A derived scene adds the taps on the piles, the way into a game and the way out of it.
class GameScene : public PlayScene, private SheepInfoSource {
public:
    /// Builds both halves for the selected play mode. No game runs yet.
    void init();
    void update(float seconds) override;

protected:
    Side& side(Half half) { return half == Half::Bottom ? bottom : top; }
    Side& foe(const Side& own) { return side(opposite(own.half)); }
    std::array<Side*, 2> sides() { return {&bottom, &top}; }
    bool isComputer(const Side& own) const { return own.isTop() && isTopAuto; }

    // The course of a game (GameScene.cpp).

    /// Resets both sides, and stops the music.
    virtual void initGame();
    /// Starts the music, the frame step and the start piles, and after those the timed spawning.
    virtual void openGame();
    /// Called by every hit that leaves a side without HP, until isStop is set.
    virtual void endGame() = 0;
    /// Stops play and every action of the scene, ends the hero powers and clears the halves for the result.
    void stopGame();

    /// The parts of the frame step. A pipe brings no sheep to a pile of more than `limit`.
    void stepPiles(float seconds);
    void runPipe(Side& own, float seconds, int limit, bool hasSound);
    void redrawMeters();

    /// Turns the top half's NEXT box, slots and combo count to the bottom player, or back (Layout.cpp).
    void turnTopHalf(bool facesBottom);

    // Sheep (SheepFactory.cpp).

    Sheep& makeSheep(Side& own, SpawnCode code);
    /// An action that makes `count` sheep, waiting `gap` seconds after each.
    ActionPtr dropSheep(Side& own, SpawnCode code, int count, float gap);

    // What picking a sheep does (Picking.cpp).

    /// Sends the sheep to the slot that the slot rule chooses. False, and nothing else, when there is none.
    bool fileSheep(Side& own, Sheep& sheep, int limit = slotLimit);
    /// Sends it to this slot, whatever the rule says.
    void showEmitter(Side& own, Sheep& sheep, int slot);
    /// A sheep arrives in its slot.
    virtual void removeEmitter(Side& own, int slot);
    /// Shakes the half, and sets isStuck for as long.
    void showStuck(Side& own);
    void popDamageSheep(Side& own, Sheep& sheep);
    void useHeroBubble(Side& own, Sheep& bubble);

    // Combos (Combo.cpp).

    /// A slot's button: while a game runs, counts and fires a slot that has sheep.
    void menuClickSlotCallback(Side& own, int slot);
    /// Made of addPower, then startCombo or extendCombo, then Slot::drain.
    virtual void fireSlot(Side& own, int slot);
    void addPower(Side& own, int power);
    /// `fire` comes from makeAttackFire, and has been added to the screen.
    void startCombo(Side& own, Fire& fire);
    void extendCombo(Side& own);
    /// Releases the combo, if one is charging.
    void endAttack(Side& own);

    /// Marks the meter of the side with more HP (Hits.cpp).
    void refreshWinStatus();
    /// Shows the bottom combo of `power` clashing with the incoming fire. It changes no value (Clash.cpp).
    void bottomFightAnimation(int power);

    // Heroes (HeroPowers.cpp, Brain.cpp, HeroPick.cpp).

    void itemAttack(Side& own, SheepKind kind);
    /// MECHANIC's time is up. It is for the derived scene to put its spawn interval back.
    virtual void endSpeedUp(Side& own);
    bool isQuizOpen(const Side& own) const;
    /// Builds a side's list of heroes in its pre-game menu, with nothing picked.
    HeroPanel& addHeroList(Side& own, Node& menuLayer, std::function<void(HeroTile&)> onTap);
    /// Picks the tile's hero or takes it back. The side's readyButton is usable while two are picked.
    void menuHeroCallback(Side& own, HeroTile& tile);

    Side bottom{Half::Bottom};
    Side top{Half::Top};
    /// Both sides are dealt from it, each at its own pace. It starts over at its end.
    SheepSequence sheepSequence = orderedSequence();
    TextTable textDictionary;
    /// No game is running.
    bool isStop = true;
    /// The program plays the top half.
    bool isTopAuto = false;

    Sprite* centreStrip = nullptr;
    /// Its parent is the dial, which starts hidden.
    ProgressTimer* matchClock = nullptr;
    Sprite* clockHand = nullptr;
    /// Pulses around the meter that a combo is going to hit.
    Node* targetFrame = nullptr;

private:
    void resetSide(Side& own);
    static void setEnableSpawn(Side& own);
    void clearHalf(Side& own);

    void buildHalf(Side& own, const std::function<void(int slot)>& onSlot);
    static void buildSlots(Side& own, const std::function<void(int slot)>& onSlot);
    void buildGauge(Side& own);
    void buildCentre();
    static void showBackdrop(Side& own);

    Sheep& makeSequenceSheep(Side& own);
    Sheep& makeBomb(Side& own);
    void countBomb(Side& own, Sheep& bomb);

    void flashComboLabel(Side& own, SheepColor color, int count) const;
    static void endStuck(Side& own) { own.isStuck = false; }

    void runActionByAction(Side& own);
    void showAttackEmitter(Side& own);
    void aimAt(const Side& target);
    void attack(Side& own);
    void defenseAttack(Side& own, Fire& fire);
    void weakenFire(Side& own, Fire& enemyFire, int powerLeft);
    void showDefenceText(const Side& own, const std::string& key, int size, Vec2 at);

    ActionPtr hitWith(Side& own, Fire& fire);
    void realAttack(Side& own, Fire& fire);
    static void showEndAttack(const Side& own, const Fire& fire);
    void takeDamage(Side& target, int damage);
    void dropShield(Side& target);
    static void removeFire(Side& own, Fire& fire);
    static void showDanger(Side& own, int level);

    void bottomFightResult(int power);

    Skeleton& showHeroAnimation(SheepKind kind, Vec2 position, std::string_view animation, bool loop,
                                bool turned);
    /// Has a hero play "attack" once, at a point of a half and facing that half's player.
    Skeleton& showHeroAttack(SheepKind kind, const Side& stage, Vec2 point = {});
    void useMechanic(Side& own, int bonus);
    void useMedic(Side& own, int bonus);
    void useJoker(Side& own, int bonus);
    void useAngel(Side& own, int bonus);
    static void endPaintBuff(Side& own);
    void endItemAttack(Side& own, SheepKind kind);
    void useNinja(Side& own, int bonus);
    static void removeSlot(Side& target, int slot) { target.slot(slot).setContent({}); }
    void useBalloon(Side& own, int bonus);
    void endFatItem() { top.isBalloon = false; }
    void useWizard(Side& own);
    void usePainter(Side& own, int bonus);
    void endPaintAttack(Side& own);
    void endHeroPowers(Side& own);

    void useBrain(Side& own, float seconds);
    void menuBrainSlotCallback(Side& own, const Quiz& quiz, bool isRight);
    void startAutoPlay(Side& own);
    void countBrain(Side& own);
    void stopAutoPlay(Side& own);
    void endBrain(Side& own);

    void showSheepInfo(Node& bubble, MenuItem& item) override;

    /// The smaller gauge that the bottom one clashes with.
    Node* enemyGauge_ = nullptr;
    std::optional<GaugeFace> enemyFace_;

public:
    // What each half does, by its own name.

    Sheep& makeBottomSheep(SpawnCode code) { return makeSheep(bottom, code); }
    Sheep& makeTopSheep(SpawnCode code) { return makeSheep(top, code); }
    void spawnBottomSheep(SpawnCode code) { makeSheep(bottom, code); }
    void spawnTopSheep(SpawnCode code) { makeSheep(top, code); }
    void setEnableBottomSpawn() { setEnableSpawn(bottom); }
    void setEnableTopSpawn() { setEnableSpawn(top); }

    void showBottomEmitter(Sheep& sheep, int slot) { showEmitter(bottom, sheep, slot); }
    void showTopEmitter(Sheep& sheep, int slot) { showEmitter(top, sheep, slot); }
    void removeBottomEmitter(int slot) { removeEmitter(bottom, slot); }
    void removeTopEmitter(int slot) { removeEmitter(top, slot); }
    void showComboLabel(SheepColor color, int count) { flashComboLabel(bottom, color, count); }
    void showTopComboLabel(SheepColor color, int count) { flashComboLabel(top, color, count); }
    void setBottomBoxBar(int slot) { bottom.slot(slot).setBoxBar(); }
    void setTopBoxBar(int slot) { top.slot(slot).setBoxBar(); }
    void showBottomStuck() { showStuck(bottom); }
    void showTopStuck() { showStuck(top); }
    void endBottomStuck() { endStuck(bottom); }
    void endTopStuck() { endStuck(top); }

    void menuClickBottomSlotCallback(int slot) { menuClickSlotCallback(bottom, slot); }
    void menuClickTopSlotCallback(int slot) { menuClickSlotCallback(top, slot); }
    void clickBottomSlot(int slot) { fireSlot(bottom, slot); }
    void clickTopSlot(int slot) { fireSlot(top, slot); }
    void endBottomAttack() { endAttack(bottom); }
    void endTopAttack() { endAttack(top); }
    void bottomAttack() { attack(bottom); }
    void topAttack() { attack(top); }
    void bottomDefenseAttack(Fire& fire) { defenseAttack(bottom, fire); }
    void topDefenseAttack(Fire& fire) { defenseAttack(top, fire); }
    void bottomRealAttack(Fire& fire) { realAttack(bottom, fire); }
    void topRealAttack(Fire& fire) { realAttack(top, fire); }
    void showBottomEndAttack(const Fire& fire) { showEndAttack(bottom, fire); }
    void showTopEndAttack(const Fire& fire) { showEndAttack(top, fire); }

    void menuBottomHeroCallback(HeroTile& tile) { menuHeroCallback(bottom, tile); }
    void menuTopHeroCallback(HeroTile& tile) { menuHeroCallback(top, tile); }
    void bottomItemAttack(SheepKind kind) { itemAttack(bottom, kind); }
    void topItemAttack(SheepKind kind) { itemAttack(top, kind); }
    void endBottomItemAttack(SheepKind kind) { endItemAttack(bottom, kind); }
    void endTopItemAttack(SheepKind kind) { endItemAttack(top, kind); }
    void removeBottomSlot(int slot) { removeSlot(bottom, slot); }
    void removeTopSlot(int slot) { removeSlot(top, slot); }
    void endBottomSpeedUp() { endSpeedUp(bottom); }
    void endTopSpeedUp() { endSpeedUp(top); }
    void endBottomPaintBuff() { endPaintBuff(bottom); }
    void endTopPaintBuff() { endPaintBuff(top); }
    void endBottomPaintAttack() { endPaintAttack(bottom); }
    void endTopPaintAttack() { endPaintAttack(top); }

    void menuBrainBottomSlotCallback(const Quiz& quiz, bool isRight) {
        menuBrainSlotCallback(bottom, quiz, isRight);
    }
    void menuBrainTopSlotCallback(const Quiz& quiz, bool isRight) {
        menuBrainSlotCallback(top, quiz, isRight);
    }
    void countBottomBrain() { countBrain(bottom); }
    void countTopBrain() { countBrain(top); }
    void endBottomBrain() { endBrain(bottom); }
    void endTopBrain() { endBrain(top); }
};

} // namespace flockbash
