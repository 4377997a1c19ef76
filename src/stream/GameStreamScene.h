#pragma once

#include "common/MatchEnd.h"
#include "common/Meter.h"
#include "common/PlayScene.h"
#include "common/PreGame.h"
#include "core/Util.h"
#include "stream/StreamBoard.h"

namespace flockbash {

/// STREAM: over three rounds, each side places ten numbered boxes from its belt into its slots, and is
/// paid for the runs in which the numbers never go down.
class GameStreamScene : public PlayScene {
public:
    static Ref<Scene> createScene() { return Scene::around<GameStreamScene>("GameStreamScene"); }
    void init();

    /// Redraws the point meters.
    void update(float seconds) override;

    // What each half does, by its own name.

    void menuBottomReadyCallback() { declareReady(bottom); }
    void menuTopReadyCallback() { declareReady(top); }

    void makeBottomSheep() { makeSheep(bottom); }
    void makeTopSheep() { makeSheep(top); }
    void menuClickBottomSlotCallback(MenuItem& slot) { placeBox(bottom, slot.tag()); }
    void menuClickTopSlotCallback(MenuItem& slot) { placeBox(top, slot.tag()); }
    void showBottomEmitter(int slot) { showEmitter(bottom, slot); }
    void showTopEmitter(int slot) { showEmitter(top, slot); }
    void removeBottomEmitter(Node& spark, int slot) { removeEmitter(bottom, spark, slot); }
    void removeTopEmitter(Node& spark, int slot) { removeEmitter(top, spark, slot); }
    stream::Run checkBottomStream() { return bottom.board->checkStream(); }
    stream::Run checkTopStream() { return top.board->checkStream(); }

    void startBottomAttack() { startAttack(bottom); }
    void startTopAttack() { startAttack(top); }
    void clickBottomSlot(stream::Run run) { payStream(bottom, run); }
    void clickTopSlot(stream::Run run) { payStream(top, run); }
    void endBottomAttack() { endAttack(bottom); }
    void endTopAttack() { endAttack(top); }
    void bottomAttack() { releaseAttack(bottom); }
    void topAttack() { releaseAttack(top); }
    void bottomRealAttack(Node& fire) { realAttack(bottom, fire); }
    void topRealAttack(Node& fire) { realAttack(top, fire); }

private:
    static constexpr float slowestBeltTime = 11;

    /// All that there is one of for each player.
    struct Side {
        const Half half;

        StreamBoard* board = nullptr;
        Meter* meterBack = nullptr;
        Label* nameLabel = nullptr;
        Node* effectLayer = nullptr;

        Weak<DifficultyBox> difficultyBox{};
        /// 0 to 2.
        int level = 0;
        /// The pace of the belt and of the menu's parcels, which all share it.
        Ref<float> beltSpeed = std::make_shared<float>(1.0f);
        bool isReady = false;
        int winCount = 0;

        stream::Sequence sequence{};
        /// The box on the belt, until it is placed.
        Weak<Node> box{};
        int point = 0;

        /// The side's row is being paid.
        bool isAttack = false;
        /// What the row has paid so far.
        int charge = 0;
        Weak<ParticleSystem> roundFire{};
        EffectId attackSound{};

        /// The seconds that a box takes to cross the belt.
        float beltTime() const { return slowestBeltTime - 5 * static_cast<float>(level); }
    };

    std::array<Side*, 2> sides() { return {&bottom, &top}; }
    Side& sideOf(Half half) { return half == Half::Bottom ? bottom : top; }
    bool isHuman(const Side& side) const { return side.half == Half::Bottom || !isTopAuto; }

    // GameStreamScene.cpp
    void addBoard(Side& side, const MenuCallback& onSlot, std::function<void()> onEndAttack);
    void onLeave() override;

    // Menus.cpp
    Node& addMenu(Side& side, MenuCallback onLevel, MenuCallback onReady);
    void showBottomMenuView();
    void showTopMenuView();
    void makeReadyBottomSheep(Side& side, Node& menuLayer);
    void menuBottomAddMentalCallback(MenuItem& sender);
    void menuTopAddMentalCallback(MenuItem& sender);
    void chooseLevel(Side& side, int level);
    void declareReady(Side& side);
    static void menuTutorialCallback(Node& menuLayer);
    void menuBotModeCallback();
    void setTopAuto(bool isOn);
    void startGame();
    void enterGame();

    // Dealing.cpp
    void initGame();
    void resetSide(Side& side);
    void openGame();
    void dealBoxes();
    void makeSheep(Side& side);
    bool reportSide();
    void setEnableSpawn();
    void nextDeal();
    void endRound();

    // Placing.cpp
    void placeBox(Side& side, int slot);
    void setEmptyBox(Side& side);
    void countAI();
    void showEmitter(Side& side, int slot);
    void removeEmitter(Side& side, Node& spark, int slot);

    // Scoring.cpp
    void startAttack(Side& side);
    void payStream(Side& side, stream::Run run);
    void runActionByAction(std::function<void()> onEndAttack);
    void endAttack(Side& side);
    void showAttackEmitter(const Side& side);
    void releaseAttack(Side& side);
    void realAttack(Side& side, Node& fire);
    void nextRound();
    void refreshWinStatus();

    // Result.cpp
    MatchEnd::Rules matchEndRules();
    void endGame();
    void showMenuView();

    Side bottom{Half::Bottom};
    Side top{Half::Top};
    Weak<ComputerToggle> botModeButton;
    MatchEnd matchEnd{*this, matchEndRules()};
    /// The computer plays the top side.
    bool isTopAuto = false;

    std::array<SheepColor, stream::roundCount> roundColors{};
    /// Where the boxes now on the belts stand in the two sequences.
    int dealIndex = 0;
    /// Rounds finished, and so the index of the one being dealt.
    int currentRound = 0;
    /// Boxes of this round that have not yet been dealt.
    int boxesLeft = 0;
    /// How many sides have placed this deal's box or, between rounds, have been paid.
    int spawnHandshake = 0;
    /// The final round's x2 slot, the same on both boards.
    std::optional<int> bonusSlot;
};

} // namespace flockbash
