// The computer at the top half: one tap, or one decision, to a step.

#include "versus/GameMultiScene.h"

#include "platform/Random.h"
#include "platform/actions/Actions.h"
#include "versus/Computer.h"

namespace flockbash {

/// Draws the computer's heroes for a match, its pace, and the 5 to 20 seconds that it plays without heroes.
void GameMultiScene::drawComputer() {
    if (mode == PlayMode::Hero) {
        auto& [first, second] = top.heroPick.kinds;
        first = drawHero();
        do {
            second = drawHero();
        } while (second == first);
    }
    aiDelay = 0.05f + 0.2f * static_cast<float>(randomBelow(3));
    if (mode != PlayMode::Extra)
        aiHeroTime = matchSeconds - 5 - randomBelow(16);
}

void GameMultiScene::countAI() {
    runAction(after(aiDelay + 0.05f * static_cast<float>(randomBelow(7)), [this] { countAI(); }));
    if (top.isAttack || isQuizOpen(top))
        return;
    // What would hinder a person's eyes costs the computer three steps in four.
    if ((top.isBalloon || top.isPaint) && randomBelow(4) != 3)
        return;
    if (aiTapQueue.empty())
        planAsComputer();
    else
        tapAsComputer();
}

/// A sheep that no longer fits is passed over, without the penalty that a person gets.
void GameMultiScene::tapAsComputer() {
    if (Sheep* sheep = takeNextSheep(aiTapQueue, *top.pile))
        useSheep(top, *sheep);
    if (mode != PlayMode::Hero || timeLeft >= aiHeroTime)
        return;
    const auto charged = std::ranges::find_if(topSeat.heroButtons, &HeroButton::isCharged);
    if (charged != topSeat.heroButtons.end())
        menuTopUseHeroCallback(**charged);
}

void GameMultiScene::planAsComputer() {
    const auto isFireable = [](const Slot* slot) { return slot->held().size > 0 && !slot->isReceiving(); };
    versus::Situation situation{.slots = top.slotContents(),
                                .canFire = std::ranges::any_of(top.usableSlots(), isFireable),
                                .takesBubbles = timeLeft < aiHeroTime,
                                .isBrain = top.isBrain,
                                .enemyFires = static_cast<int>(bottom.fires.size())};
    for (const Sheep* sheep : top.pile->sheep())
        situation.pile.push_back({sheep->tag(), sheep->color, sheep->number});

    versus::Decision decision = versus::decide(situation, randomBelow);
    aiTapQueue = std::move(decision.taps);
    if (decision.fires) {
        for (int slot = 0; slot < top.slotCount; ++slot)
            menuClickTopSlotCallback(slot);
    }
}

} // namespace flockbash
