#pragma once

#include "battle/GameScene.h"
#include "core/ToastBox.h"
#include "core/Util.h"
#include "tutorial/Lesson.h"

namespace flockbash {

/// The guided lesson: a battle with a fixed deck, in which a script plays the top half and lets the player
/// tap only what its pointer is on.
class GameTutoScene : public GameScene, public ToastBoxDelegate {
public:
    static Ref<Scene> createScene() { return Scene::around<GameTutoScene>("GameTutoScene"); }

    void init();
    void update(float seconds) override;
    void onTouchesBegan(std::span<const Touch> touches) override;
    void clickedButtonAtIndex(ToastBox& box, int index) override;

private:
    // The screen (GameTutoScene.cpp).

    void initGame() override;
    bool isBetweenGames() const override { return isStop; }
    void onLeave() override;

    void buildNameLabels();
    void buildInstructionPanel();
    void buildPointer();
    /// Puts the title and the text of a lesson, 1 to 4, on the panel.
    void showLesson(int lesson);
    void setTextLabel(const std::string& text);
    ToastBox& showDialog(std::string_view name, const std::string& textKey, const std::string& buttonKey);
    /// Takes the panel away, and opens the dialog that ends a lesson, 1 to 3.
    void showPraise(int lesson);
    static void setRibbon(ToastBox& box, std::string_view text);

    // The script (Script.cpp).

    void nextScene(Step step);
    ActionPtr stepAfter(float seconds, Step step);
    void waitForSheep(int tag);
    /// Lets the player fire the slot of the current step, and puts the pointer on it.
    void offerSlot();
    void dropGreySheep();
    void hurryPipe();
    /// Has the top side file its sheep of tutorialTargets, from `first` to `last`.
    void fileRivalSheep(std::size_t first, std::size_t last, int slot);
    void showMenuView();
    void completeTutorial();

    // The battle's rules, as the lesson bends them (GuidedBattle.cpp).

    void tapTarget(Sheep& sheep);
    /// These two leave the top side to the battle, and send the bottom one to the lesson's own two below.
    void fireSlot(Side& own, int slot) override;
    void removeEmitter(Side& own, int slot) override;
    void clickBottomSlot(int slot);
    void removeBottomEmitter(int slot);
    /// What follows the shot that is being fired, in place of a combo's release by itself.
    ActionPtr shotEnd();
    void endGame() override;
    void realEndGame();

    Node* instructionPanel = nullptr;
    Label* panelTitleLabel = nullptr;
    Label* panelTextLabel = nullptr;
    /// Follows the sheep to tap, or stands on the slot to fire.
    Node* pointerSprite = nullptr;

    /// The step last started.
    Step tutorialStep = Step::FileRedAndYellow;
    /// The only sheep of the bottom pile that answers a tap.
    int targetSheepTag = noTag;
    /// The pipes bring sheep on their timers.
    bool autoSpawnEnabled = false;
    PlayMode savedPlayMode = PlayMode::Classic;
};

} // namespace flockbash
