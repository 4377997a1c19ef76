// The panel between runs, where the hero is picked.

#include "run/GameRunScene.h"

#include "common/Effects.h"
#include "common/HelpPanel.h"
#include "common/PreGame.h"
#include "core/Fonts.h"
#include "platform/actions/Actions.h"
#include "platform/storage/Settings.h"

namespace flockbash {

namespace {

constexpr int helpZ = 5;

} // namespace

// The panel is built anew each time, as enterGame removes the old one. The grid and its marker
// have to be in `panel` before applyStoredPick runs, because picking a hero moves the marker.
void GameRunScene::showBottomMenuView() {
    Util::playBackground("snd_back_lobby.mp3");
    shop->openForBusiness();
    hud->showRank();

    const HeroPanel parts = HeroPanel::addTo(*addPreGameMenu(*this, Half::Bottom), Half::Bottom,
                                             makeTitlePlate("SELECT HERO", 25, color::titleBlue),
                                             [this](HeroTile& tile) { menuBottomHeroCallback(tile); });
    // Assigning the whole struct also clears `picked` and `isReady`, so that pickHero cannot reach
    // for a tile of an earlier panel.
    panel = {.grid = parts.grid, .heroSelector = parts.grid.addMarker(0)};
    panel.readyButton = parts.buttons->add(
        MyMenuItem::create(
            "box_yellow2.png", {200, 90}, [this] { menuBottomReadyCallback(); }, "READY",
            {.font = font::display, .size = 35, .color = color::red, .outline = {color::white, 3}}),
        {.at = HeroPanel::readyPosition, .anchor = anchor::bottom});
    panel.infoButton = parts.buttons->add(makeHelpButton([this] { menuTutorialCallback(); }),
                                          {.at = HeroPanel::helpPosition});
    applyStoredPick();
    showHelpPanelIfUnseen(*this, helpZ, PlayMode::Run);
}

void GameRunScene::applyStoredPick() {
    const std::vector<HeroTile*>& tiles = panel.grid.tiles;
    const auto stored = std::ranges::find(tiles, heroKind, &HeroTile::kind);
    // A kind with no tile falls back on the first one, so the grid must hold at least one tile.
    HeroTile& tile = stored == tiles.end() ? *tiles.front() : **stored;
    // The last two kinds can lie in the third row, out of sight of a list that opens at its top.
    if (heroKind >= SheepKind::Wizard) {
        // Offsets count up from the bottom of the list. If the last row is 2, a tile in row 2
        // gives an offset of 0 and one in row 1 gives minus one row height.
        const int lastRow = std::max(tiles.back()->tag() / HeroGrid::columns, 1);
        const int rowsBelow = lastRow - tile.tag() / HeroGrid::columns;
        panel.grid.heroScrollView->setContentOffset({0, -HeroGrid::rowHeight * rowsBelow});
    }
    // Going through menuBottomHeroCallback would do nothing here when the tile's kind is already
    // heroKind.
    pickHero(tile);
}

void GameRunScene::menuBottomHeroCallback(HeroTile& tile) {
    // Once the player is ready the choice is fixed, and tapping the hero already picked must not
    // make it enter again.
    if (panel.isReady || tile.kind == heroKind)
        return;
    pickHero(tile);
    Util::playEffect("snd_select.mp3");
}

// The light comes off the old tile before `picked` is overwritten, or two tiles would glow. The
// choice is held in memory only until the player is ready.
void GameRunScene::pickHero(HeroTile& tile) {
    if (panel.picked)
        panel.picked->icon->removeChildByName("light");
    panel.picked = &tile;
    heroKind = tile.kind;
    panel.grid.moveMarker(*panel.heroSelector, &tile);
    setLightAnimation(*tile.icon);
    hud->showHeroName(heroName(heroKind));
    roadNode->hero.enter(heroKind);
}

void GameRunScene::menuBottomReadyCallback() {
    // The panel stays up for another second while the layer fades, and this flag makes the tiles
    // ignore taps during that time.
    panel.isReady = true;
    for (HeroTile* tile : panel.grid.tiles) {
        if (tile != panel.picked)
            tile->icon->setOpacity(dimmed);
    }
    setWaiting(*panel.readyButton, true);
    // Help opened now would still cover the field when the run starts.
    panel.infoButton->setEnabled(false);
    shop->shut();
    hud->hideRank();

    settings().setInt("runHero", indexOf(heroKind));
    settings().flush();
    // Only the layer itself fades: what is on it stays as it is.
    runAction(sequence(fadeOut(1), call([this] { enterGame(); })));
    Util::playEffect("snd_confirm2.mp3");
}

void GameRunScene::enterGame() {
    removeChildByTag(preGameMenuTag(Half::Bottom));
    // The tiles and buttons went with the menu, so the pointers to them are cleared before the run
    // is set up.
    panel = {};
    initGame();
}

void GameRunScene::menuTutorialCallback() { showHelpPanel(*this, helpZ, PlayMode::Run); }

} // namespace flockbash
