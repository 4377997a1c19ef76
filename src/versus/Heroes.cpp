// How heroes come into a match: by their buttons in HERO, and out of the pipe in CLASSIC.

#include "versus/GameMultiScene.h"

#include "platform/Random.h"
#include "platform/actions/Actions.h"

namespace flockbash {

void GameMultiScene::addHeroButtons(Side& own, const MenuCallback& onPress) {
    const auto addButton = [&](int place) {
        return own.slotMenu->add(std::make_shared<HeroButton>(onPress),
                                 {.at = {57 + 107 * place, 57}, .tag = HeroButton::firstTag + place});
    };
    seatOf(own).heroButtons = {addButton(0), addButton(1)};
}

/// The first hero is ready from the start; the second has to charge.
void GameMultiScene::resetHeroButtons(Side& own) {
    for (const std::size_t place : {0u, 1u})
        seatOf(own).heroButtons[place]->reset(*own.heroPick.kinds[place], place == 0, isComputer(own));
}

/// An open quiz covers the buttons against fingers. The computer has to be told.
void GameMultiScene::menuTopUseHeroCallback(MenuItem& sender) {
    if (!isQuizOpen(top))
        useHero(top, sender);
}

void GameMultiScene::useHero(Side& own, MenuItem& sender) {
    const auto place = static_cast<std::size_t>(sender.tag() - HeroButton::firstTag);
    HeroButton& button = *seatOf(own).heroButtons.at(place);
    if (isPause || isStop || own.isAttack || !button.isCharged())
        return;
    Util::playEffect("snd_click.mp3");
    itemAttack(own, *own.heroPick.kinds[place]);
    button.charge(HeroButton::rechargeSeconds);
    ++own.stats.heroesUsed;
}

void GameMultiScene::addPipeBar(Side& own) {
    Node& pipe = own.pile->pipe();
    Node* frame = pipe.add(Sprite::fromFrame("img_factory_lbar1.png"), {.at = {pipe.middle().x, 11}});
    seatOf(own).pipeBar = frame->add(ProgressTimer::create("img_factory_lbar2.png"), {.at = frame->middle()});
}

SheepKind GameMultiScene::drawHero() const {
    return ownedHeroes[static_cast<std::size_t>(randomBelow(static_cast<int>(ownedHeroes.size())))];
}

void GameMultiScene::spawnPipeHero() {
    constexpr float interval = 30;
    spawnBottomSheep(heroBubble(drawHero()));
    spawnTopSheep(heroBubble(drawHero()));
    for (ProgressTimer* bar : {bottomSeat.pipeBar, topSeat.pipeBar}) {
        bar->stopAllActions();
        bar->setPercentage(0);
        bar->runAction(progressTo(interval, 100));
    }
    runAction(after(interval, [this] { spawnPipeHero(); }));
}

} // namespace flockbash
