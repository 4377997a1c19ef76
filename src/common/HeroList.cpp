/*
 * Lays out heroes as tappable tiles in a scrolling grid, and wraps that grid in the panel shown
 * before a game. The panel builds its backdrop first, then the grid, then an empty menu, and this
 * order decides what lies on top. Tiles, markers and drifting heads all live in the scroll view's
 * container, so they scroll together. The structs returned hold plain pointers to nodes that the
 * parent keeps, and are of use only as long as those nodes exist.
 */
#include "common/HeroList.h"

#include "common/Palette.h"
#include "core/Util.h"
#include "platform/actions/Actions.h"

namespace flockbash {

namespace {

// Rounds up, so that a part row counts: 12 heroes would need (12 + 4) / 5 = 3 rows.
constexpr int rows = (heroCount + HeroGrid::columns - 1) / HeroGrid::columns;
constexpr Vec2 outOfSight{-500, -500};

void addDriftingHeads(Node& container, Vec2 shift) {
    for (int row = 0; row < 20; ++row) {
        for (int column = 0; column < 20; ++column) {
            // Odd rows stand half a column to the left, which staggers the heads.
            const Vec2 start{100 * column - 1000 - 50 * (row % 2), 80 * row - 800};
            container.add(Sprite::fromFile("img_sheep_head.png"), {.at = start + shift, .opacity = 100})
                ->runAction(forever(sequence(moveBy(8, {1000, 0}), moveBy(0, {-1000, 0}))));
        }
    }
}

} // namespace

// The lambda keeps its own copy of onTap, so the tile doesn't depend on the caller's function
// object.
HeroTile::HeroTile(SheepKind kind, const std::function<void(HeroTile&)>& onTap)
    : MyMenuItem("img_game_charback.png", [this, onTap] { onTap(*this); }), kind(kind),
      icon(add(Sprite::fromFrame(heroIcon(kind)), {.at = middle(), .scale = 0.9f, .name = "img"})) {
    keepSizeWhenPressed();
}

HeroGrid HeroGrid::addTo(Node& parent, const Options& options) {
    // A scroll view's window runs up and to the right of it on the screen, even in a turned parent. There it
    // stands at the far corner of its area, and its contents reach back.
    const Size view = options.area.size;
    const bool isTurned = options.half == Half::Top;
    const Vec2 farCorner = isTurned ? Vec2{view.width, view.height} : Vec2{};
    // Sized for the whole roster, so a shorter list leaves empty rows at the bottom.
    const Size content{view.width, rows * rowHeight + 10};

    HeroGrid grid;
    grid.heroScrollView =
        parent.add(ScrollView::create(view, content), {.at = options.area.origin + farCorner});
    // Offset 0 would show the bottom rows. With a view 235 high and contents of 340, the offset is
    // -105, which brings the top into sight.
    grid.heroScrollView->setContentOffset({0, view.height - content.height});
    parent.add(NineSlice::create("box_outline.png", view + Size{10, 10}), {.at = options.area.middle()});

    Node& container = *grid.heroScrollView->container();
    if (options.hasDriftingHeads)
        addDriftingHeads(container, isTurned ? Vec2{-screenSize.width, -view.height} : Vec2{});
    // Undoes the shift of the scroll view, so that tiles have the same coordinates in either half.
    // It is added after the heads, which keeps them behind.
    grid.menu = container.add(ScrollMenu::create(), {.at = -farCorner, .name = "menu"});
    for (const SheepKind kind : options.heroes) {
        const int index = static_cast<int>(grid.tiles.size());
        // Rows are counted from the top but y runs upwards. With four rows, index 7 is column 2 of
        // the second row, so its cell is at (210, 220).
        const Vec2 cell{105 * (index % columns), rowHeight * (rows - 1 - index / columns)};
        grid.tiles.push_back(grid.menu->add(std::make_shared<HeroTile>(kind, options.onTap),
                                            {.at = Vec2{60.25f, 60} + cell, .tag = index}));
    }
    return grid;
}

Sprite* HeroGrid::addMarker(int tag) const {
    return heroScrollView->container()->add(Sprite::fromFrame("img_game_sel2.png"),
                                            {.at = outOfSight, .tag = tag});
}

void HeroGrid::moveMarker(Node& marker, const HeroTile* tile) const {
    // The marker is a child of the container and the tile a child of the menu, so the menu's
    // position has to be added. In a turned half it isn't zero.
    marker.setPosition(tile ? menu->position() + tile->position() : outOfSight);
}

HeroPanel HeroPanel::addTo(Node& menuLayer, Half half, Ref<NineSlice> titlePlate,
                           std::function<void(HeroTile&)> onTap) {
    constexpr Rect listArea{{37, 136}, {540, 235}};
    menuLayer.add(Sprite::fromFile("back_game.jpg"), {.anchor = anchor::bottomLeft});
    Node* box = menuLayer.add(NineSlice::create("box2s.png", {595, 440}), {.at = halfCentre});
    box->add(std::move(titlePlate), {.at = {box->middle().x, box->height() - 15}, .anchor = anchor::top});
    menuLayer.add(ColorLayer::create(color::charcoal, listArea.size), {.at = listArea.origin});

    HeroPanel panel;
    panel.grid = HeroGrid::addTo(menuLayer, {listArea, util().ownedHeroes(), std::move(onTap), half, true});
    // Added after the grid, so that the buttons lie above it.
    panel.buttons = menuLayer.add(Menu::create());
    return panel;
}

} // namespace flockbash
