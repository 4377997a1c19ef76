#pragma once

#include "battle/GameScene.h"
#include "common/MatchEnd.h"
#include "common/PreGame.h"
#include "core/Util.h"
#include "versus/HeroButton.h"

namespace flockbash {

/// EXTRA, CLASSIC and HERO: any number of battles against a second player or the computer, each from the
/// pre-game menus to the reward.
class GameMultiScene : public GameScene {
public:
    static Ref<Scene> createScene() { return Scene::around<GameMultiScene>("GameMultiScene"); }
    void init();

    /// The battle's step, and the match clock.
    void update(float seconds) override;
    void onTouchesBegan(std::span<const Touch> touches) override;

private:
    static constexpr int matchSeconds = 300;
    static constexpr float usualSpawnInterval = 2;

    /// What a side has here besides its half of the battle.
    struct Seat {
        Label* winLabel = nullptr;
        int winCount = 0;
        /// In this match.
        int bombTaps = 0;

        /// CLASSIC only: fills until the next hero bubble comes.
        ProgressTimer* pipeBar = nullptr;
        /// HERO only.
        std::array<HeroButton*, 2> heroButtons{};

        Weak<MyMenuItem> helpButton;
        /// A pre-game menu has the one button that steps through the levels in HERO, and otherwise the box.
        Weak<MyMenuItem> mentalButton;
        Weak<DifficultyBox> difficultyBox;
    };

    /// What the controls of one side's pre-game menu call.
    struct MenuHandlers {
        std::function<void(HeroTile&)> onHero;
        MenuCallback onLevel;
        MenuCallback onReady;
    };

    Seat& seatOf(const Side& own) { return own.isTop() ? topSeat : bottomSeat; }

    // GameMultiScene.cpp
    void setUpSide(Side& own);
    void endSpeedUp(Side& own) override;
    void onLeave() override;

    // Menus.cpp
    void showBottomMenuView();
    void showTopMenuView();
    Node& addMenu(Side& own, MenuHandlers handlers);
    void layOutHeroMenu(Side& own, Node& layer, const DifficultyBox::Options& controls,
                        std::function<void(HeroTile&)> onHero);
    void layOutFactoryMenu(Side& own, Node& layer, const DifficultyBox::Options& controls);
    static void scrollViewDidScroll(Side& own);
    void makeReadyBottomSheep(Node& menuLayer);
    void menuTutorialCallback(Node& menuLayer);

    // Choices.cpp
    void menuBottomAddMentalCallback(MenuItem& sender) { chooseLevel(bottom, sender); }
    void menuTopAddMentalCallback(MenuItem& sender);
    void chooseLevel(Side& own, MenuItem& sender);
    void menuBottomReadyCallback() { declareReady(bottom); }
    void menuTopReadyCallback() { declareReady(top); }
    void declareReady(Side& own);
    void lockChoices(Side& own, bool isLocked);
    void menuBotModeCallback();
    void setTopAuto(bool isOn);
    void handTopToComputer();
    void handTopToPerson();

    // Match.cpp
    void startGame();
    void enterGame();
    void initGame() override;
    void openOnlineGame() { openGame(); }
    void openGame() override;
    void countSecond();

    // Touches.cpp
    void tapSheep(Side& own, Sheep& sheep);
    bool useSheep(Side& own, Sheep& sheep);
    void tapBomb(Side& own, Sheep& bomb);

    // Heroes.cpp
    void addHeroButtons(Side& own, const MenuCallback& onPress);
    void resetHeroButtons(Side& own);
    void menuBottomUseHeroCallback(MenuItem& sender) { useHero(bottom, sender); }
    void menuTopUseHeroCallback(MenuItem& sender);
    void useHero(Side& own, MenuItem& sender);
    void addPipeBar(Side& own);
    SheepKind drawHero() const;
    void spawnPipeHero();

    // Opponent.cpp
    void drawComputer();
    void countAI();
    void tapAsComputer();
    void planAsComputer();

    // Result.cpp
    MatchEnd::Rules matchEndRules();
    void endGame() override;
    void showMenuView();
    void addStatistics(Node& view, Half owner);

    const PlayMode mode = util().selectedMode;
    const std::vector<SheepKind> ownedHeroes = util().ownedHeroes();
    Seat bottomSeat;
    Seat topSeat;
    Weak<ComputerToggle> botModeButton;
    MatchEnd matchEnd{*this, matchEndRules()};

    /// Whole seconds, and how much of the current one has passed.
    int timeLeft = matchSeconds;
    float timeLeftAcc = 0;

    /// The shortest time between two of the computer's steps in this match, in seconds.
    float aiDelay = 0;
    /// The computer leaves its heroes alone until timeLeft is below this.
    int aiHeroTime = 0;
    Plan aiTapQueue;
};

} // namespace flockbash
