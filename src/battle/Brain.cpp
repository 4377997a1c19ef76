// BRAIN: a quiz, and for a right answer a pile that sorts itself for the rest of the power's time.

#include "battle/GameScene.h"
#include "battle/Quiz.h"
#include "common/Motions.h"
#include "core/Util.h"

namespace flockbash {

namespace {

constexpr int autoPlayTag = 0;

std::string_view quizName(const Side& own) { return own.isTop() ? "topBrain" : "bottomBrain"; }

} // namespace

bool GameScene::isQuizOpen(const Side& own) const { return childByName(quizName(own)) != nullptr; }

/// Uses may overlap. Each ends its own quiz, and the auto-play lasts as long as the latest that was solved.
void GameScene::useBrain(Side& own, float seconds) {
    const auto onAnswer = [this, &own](const Quiz& quiz, bool isRight) {
        menuBrainSlotCallback(own, quiz, isRight);
    };
    const Weak<Quiz> quiz = add(
        std::make_shared<Quiz>(Quiz::Options{seconds, isComputer(own), onAnswer}, textDictionary),
        {.at = onScreen(own.half, halfCentre), .rotation = facing(own.half), .z = 8, .name = quizName(own)});
    own.startTimer(Timer::BrainEnd, seconds, [this, &own, quiz, id = quiz->id()] {
        if (quiz)
            quiz->removeFromParent();
        if (own.brainQuizId == id)
            stopAutoPlay(own);
    });
}

void GameScene::menuBrainSlotCallback(Side& own, const Quiz& quiz, bool isRight) {
    if (isRight) {
        own.brainQuizId = std::max(own.brainQuizId, quiz.id());
        startAutoPlay(own);
    } else if (own.isTop()) {
        Util::playEffect("snd_btn_no.mp3");
    }
}

void GameScene::startAutoPlay(Side& own) {
    Util::playEffect("snd_click.mp3");
    if (own.isBrain)
        return;
    own.isBrain = true;
    own.timers->schedule(autoPlayTag, 0.2f, [this, &own] { countBrain(own); });

    own.background->setFile("back_desc.jpg");
    own.background->setScale(2);
    own.background->runAction(spinForever(5));
    own.brainAnimation =
        &showHeroAnimation(SheepKind::Brain, onScreen(own.half, {307, 300}), "attack", true, false);
    own.brainAnimation->setOpacity(0);
    own.brainAnimation->runAction(fadeIn(1));
}

/// Files one sheep or, when none is planned, makes a new plan.
void GameScene::countBrain(Side& own) {
    if (!own.brainQueue.empty()) {
        if (Sheep* sheep = takeNextSheep(own.brainQueue, *own.pile))
            fileSheep(own, *sheep);
        return;
    }
    const SheepGroups groups(*own.pile);
    own.brainQueue = groups.continueSlots(own.slotContents());
    if (own.brainQueue.empty())
        own.brainQueue = groups.largestGroups(own.slotCount);
}

void GameScene::stopAutoPlay(Side& own) {
    if (!own.isBrain)
        return;
    own.isBrain = false;
    own.timers->unschedule(autoPlayTag);

    own.background->stopAllActions();
    own.background->setScale(1);
    own.background->setRotation(0);
    showBackdrop(own);
    own.brainAnimation->stopAllActions();
    own.brainAnimation->runAction(fadeAway(1));
}

/// Ends every use at once.
void GameScene::endBrain(Side& own) {
    own.stopTimer(Timer::BrainEnd);
    while (isQuizOpen(own))
        removeChildByName(quizName(own));
    stopAutoPlay(own);
}

} // namespace flockbash
