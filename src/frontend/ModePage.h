#pragma once

#include "core/MyMenuItem.h"
#include "core/Util.h"

namespace flockbash {

/// One page of the main menu's carousel: a mode's picture, its title and its PLAY! button.
class ModePage : public Sprite {
public:
    ModePage(PlayMode mode, MenuCallback onPlay);

    /// Adds the button that shows the best distance, beside PLAY!.
    void addRankButton(MenuCallback callback);

    /// Turns the page transparent at once and disables its buttons.
    void conceal();
    /// Fades the page in or out. Its buttons work, or stop working, at once.
    void fade(bool isShown);

private:
    void addButton(Ref<MyMenuItem> button, const Placement& placement);

    Menu* menu;
    std::vector<MenuItem*> buttons;
    /// Opacity does not pass to children, so each of these fades by itself.
    std::vector<Node*> fadingParts;
};

/// The house that stands for a mode, tagged with its page and placed on the backdrop.
Sprite* addHouse(Node& backdrop, PlayMode mode);

} // namespace flockbash
