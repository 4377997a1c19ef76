#pragma once

#include "common/HeroList.h"

namespace flockbash {

/// The two heroes that a side takes into a HERO battle.
struct HeroPicks {
    std::array<std::optional<SheepKind>, 2> kinds{};
    /// The next new pick goes to the second place.
    bool isSecondPick = false;

    /// Takes a picked hero back; or picks another, in place of the older when there are two.
    /// Returns the place that changed.
    std::size_t toggle(SheepKind kind);
    bool contains(SheepKind kind) const { return kinds[0] == kind || kinds[1] == kind; }
    int count() const { return kinds[0].has_value() + kinds[1].has_value(); }
};

/// The pre-game panel of heroes with the marks of a side's picks, and the bubble that describes a hero.
/// It is of use for as long as the menu that it was built in stands.
class HeroPicker {
public:
    HeroPicker(Node& menuLayer, Half half, SheepInfoSource& infoSource, std::function<void(HeroTile&)> onTap);

    HeroPanel panel;
    Weak<Node> heroBubble;

    /// Moves the frame, glow and badge of one pick to `tile`, or takes them away.
    void mark(std::size_t place, HeroTile* tile);
    void lightLamps(int count);
    void showInfo(const HeroTile& tile, std::string_view text);
    void hideInfo() { heroBubble->parent()->setVisible(false); }

private:
    void addBubble(Node& menuLayer);

    std::array<Sprite*, 2> pickLamp{};
    std::array<Sprite*, 2> pickMarker{};
    std::array<HeroTile*, 2> marked_{};
    Label* infoName_;
    Label* infoText_;
};

} // namespace flockbash
