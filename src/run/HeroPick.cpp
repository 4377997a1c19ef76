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

void GameRunScene::showBottomMenuView() {
    Util::playBackground("snd_back_lobby.mp3");
    shop_->openForBusiness();
    hud_->showRank();

    const HeroPanel panel = HeroPanel::addTo(*addPreGameMenu(*this, Half::Bottom), Half::Bottom,
                                             makeTitlePlate("SELECT HERO", 25, color::titleBlue),
                                             [this](HeroTile& tile) { menuBottomHeroCallback(tile); });
    panel_ = {.grid = panel.grid, .heroSelector = panel.grid.addMarker(0)};
    panel_.readyButton = panel.buttons->add(
        MyMenuItem::create(
            "box_yellow2.png", {200, 90}, [this] { menuBottomReadyCallback(); }, "READY",
            {.font = font::display, .size = 35, .color = color::red, .outline = {color::white, 3}}),
        {.at = HeroPanel::readyPosition, .anchor = anchor::bottom});
    panel_.infoButton =
        panel.buttons->add(makeHelpButton([this] { showHelpPanel(*this, helpZ, PlayMode::Run); }),
                           {.at = HeroPanel::helpPosition});
    applyStoredPick();
    showHelpPanelIfUnseen(*this, helpZ, PlayMode::Run);
}

void GameRunScene::applyStoredPick() {
    const std::vector<HeroTile*>& tiles = panel_.grid.tiles;
    const auto stored = std::ranges::find(tiles, kindAt(settings().getInt("runHero")), &HeroTile::kind);
    HeroTile& tile = stored == tiles.end() ? *tiles.front() : **stored;
    // The last two kinds can lie in the third row, out of sight of a list that opens at its top.
    const auto rowOf = [](const HeroTile& other) { return other.tag() / 5; };
    if (tile.kind >= SheepKind::Wizard && rowOf(tile) == std::max(rowOf(*tiles.back()), 1))
        panel_.grid.scrollView->setContentOffset({0, 0});
    pickHero(tile);
}

void GameRunScene::menuBottomHeroCallback(HeroTile& tile) {
    if (panel_.isReady || &tile == panel_.picked)
        return;
    pickHero(tile);
    Util::playEffect("snd_select.mp3");
}

void GameRunScene::pickHero(HeroTile& tile) {
    if (panel_.picked)
        panel_.picked->icon->removeChildByName("light");
    panel_.picked = &tile;
    panel_.grid.moveMarker(*panel_.heroSelector, &tile);
    setLightAnimation(*tile.icon);
    hud_->showHeroName(heroName(tile.kind));
    road_->hero.enter(tile.kind);
}

void GameRunScene::menuBottomReadyCallback() {
    panel_.isReady = true;
    for (HeroTile* tile : panel_.grid.tiles) {
        if (tile != panel_.picked)
            tile->icon->setOpacity(dimmed);
    }
    setWaiting(*panel_.readyButton, true);
    // Help opened now would still cover the field when the run starts.
    panel_.infoButton->setEnabled(false);
    shop_->shut();
    hud_->hideRank();

    settings().setInt("runHero", indexOf(panel_.picked->kind));
    settings().flush();
    runAction(after(1, [this] { enterGame(); }));
    Util::playEffect("snd_confirm2.mp3");
}

void GameRunScene::enterGame() {
    removeChildByTag(preGameMenuTag(Half::Bottom));
    panel_ = {};
    initGame();
}

} // namespace flockbash
