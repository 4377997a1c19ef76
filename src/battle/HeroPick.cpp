// Picking two heroes before a HERO battle.

#include "battle/GameScene.h"
#include "common/PreGame.h"
#include "core/Util.h"
#include "platform/Format.h"

namespace flockbash {

HeroPanel& GameScene::addHeroList(Side& own, Node& menuLayer, std::function<void(HeroTile&)> onTap) {
    own.heroPick = {};
    own.heroPicker = HeroPicker(menuLayer, own.half, *this, std::move(onTap));
    return own.heroPicker->panel;
}

void GameScene::menuHeroCallback(Side& own, HeroTile& tile) {
    // The computer counts as ready, yet the picks that it takes over must be free to go.
    if (own.isReady && !isComputer(own))
        return;
    const std::size_t place = own.heroPick.toggle(tile.kind);
    const bool isPicked = own.heroPick.contains(tile.kind);
    own.heroPicker->mark(place, isPicked ? &tile : nullptr);
    own.heroPicker->lightLamps(own.heroPick.count());
    setReadyUsable(*own.readyButton, own.heroPick.count() == 2);
    if (isPicked)
        Util::playEffect("snd_select.mp3");
}

void GameScene::showSheepInfo(Node& bubble, MenuItem& item) {
    Side& own = bottom.heroPicker && bottom.heroPicker->heroBubble == &bubble ? bottom : top;
    if (isComputer(own))
        return;
    const auto& tile = dynamic_cast<const HeroTile&>(item);
    own.heroPicker->showInfo(tile, textDictionary[formatted("sheep%ds", indexOf(tile.kind))]);
}

} // namespace flockbash
