#pragma once

#include "common/Half.h"
#include "core/MyMenuItem.h"

// The controls of the menus that come before a game.

namespace flockbash {

/// The tag of a half's pre-game menu on the scene.
constexpr int preGameMenuTag(Half half) { return half == Half::Bottom ? 100 : 101; }

/// Adds an empty pre-game menu for a half at z-order 3, in place of any that it has.
Node* addPreGameMenu(Node& scene, Half half);
/// Removes both, with everything on them.
void removePreGameMenus(Node& scene);

/// The z-order of a help panel on a pre-game menu.
constexpr int preGameHelpZ = 20;

/// Dims and disables a control, or restores it. Its text is left as it is.
void setLocked(MenuItem& control, bool isLocked);

/// A READY button, anchored at its foot.
Ref<MyMenuItem> makeReadyButton(std::string_view frame, Size size, MenuCallback callback);
/// Locks a READY button and has it read "WAITING...", or unlocks it and has it read "READY".
void setWaiting(MyMenuItem& readyButton, bool isWaiting);
/// Locks or unlocks a READY button, text and all, for as long as a choice is missing.
void setReadyUsable(MyMenuItem& readyButton, bool isUsable);

/// A round button tagged `level`, whose label "text" shows level + 1.
Ref<MyMenuItem> makeLevelButton(int level, MenuCallback callback);

/// A small plate around a title, `padding` wider than its text.
Ref<NineSlice> makeTitlePlate(std::string_view title, int fontSize, Color color, float padding = 40);

/// The DIFFICULTY box: three level buttons, READY and help.
class DifficultyBox : public NineSlice {
public:
    struct Options {
        Color titleColor;
        std::string_view readyFrame;
        int level;
        /// The sender's tag is the level. The box does not select it by itself.
        MenuCallback onLevel;
        MenuCallback onReady;
        MenuCallback onHelp;
    };

    /// Adds one to a pre-game menu, at z-order 3.
    static DifficultyBox* addTo(Node& menuLayer, const Options& options);
    explicit DifficultyBox(const Options& options);

    std::array<MyMenuItem*, 3> levelButtons{};
    MyMenuItem* readyButton;
    MyMenuItem* helpButton;

    int level() const { return level_; }
    /// Shows that level's button at full size and the others small.
    void selectLevel(int level);

private:
    int level_ = 0;
};

/// The button that hands the top half to the computer, and the cover "botLayer" that says so.
class ComputerToggle : public MyMenuItem {
public:
    /// Whether the plate lights up along with the face when the computer is on.
    enum class Plate { StaysDim, LightsUp };

    /// Adds both to the top pre-game menu, at z-order 5, switched off.
    static ComputerToggle* addTo(Node& topMenu, Plate plate, MenuCallback callback);
    ComputerToggle(Node& cover, Plate plate, MenuCallback callback);

    void showOn(bool isOn);

private:
    Node& cover_;
    Node* face_;
    Plate plate_;
};

} // namespace flockbash
