#pragma once

#include "common/Half.h"
#include "core/Heroes.h"
#include "core/MyMenuItem.h"
#include "core/ScrollMenu.h"
#include "platform/scene/ScrollView.h"

namespace flockbash {

/// One hero in a grid. Its tag is its place in the grid.
class HeroTile : public MyMenuItem {
public:
    HeroTile(SheepKind kind, const std::function<void(HeroTile&)>& onTap);

    const SheepKind kind;
    /// The portrait "img".
    Sprite* const icon;
};

/// A scrolling grid of heroes, five to a row, with as many rows as the whole roster needs.
struct HeroGrid {
    static constexpr int columns = 5;
    static constexpr int rowHeight = 110;

    struct Options {
        /// The part of the parent that it shows in.
        Rect area;
        std::vector<SheepKind> heroes;
        std::function<void(HeroTile&)> onTap;
        /// The top half's grid is for a parent that is turned.
        Half half = Half::Bottom;
        /// Sheep faces drift by behind the tiles.
        bool hasDriftingHeads = false;
    };

    /// Adds the scroll view, showing its top rows, and the outline around it.
    static HeroGrid addTo(Node& parent, const Options& options);

    ScrollView* heroScrollView = nullptr;
    /// Named "menu".
    ScrollMenu* menu = nullptr;
    std::vector<HeroTile*> tiles;

    /// Adds a selection frame above the tiles, out of sight.
    Sprite* addMarker(int tag) const;
    /// Puts a marker on a tile, or out of sight when there is none.
    void moveMarker(Node& marker, const HeroTile* tile) const;
};

/// The pre-game panel that fills a half: the barn wall, a box with a title, and a grid of the owned heroes.
struct HeroPanel {
    /// `titlePlate` comes from makeTitlePlate.
    static HeroPanel addTo(Node& menuLayer, Half half, Ref<NineSlice> titlePlate,
                           std::function<void(HeroTile&)> onTap);

    /// Where its READY button and its help button go.
    static constexpr Vec2 readyPosition{307, 33.5f};
    static constexpr Vec2 helpPosition{35, 430};

    HeroGrid grid;
    /// An empty menu above the grid, for the panel's buttons.
    Menu* buttons = nullptr;
};

} // namespace flockbash
