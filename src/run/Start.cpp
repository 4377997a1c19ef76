// From READY to the first wave: the countdown, and the items that act at the start.

#include "run/GameRunScene.h"

#include "common/Countdown.h"
#include "platform/actions/Actions.h"

namespace flockbash {

namespace {

constexpr float startSpeed = 10;
constexpr float boosterSpeed = 51.5f;
constexpr float speedAfterBooster = 30;
constexpr float boosterSeconds = 6;

} // namespace

void GameRunScene::initGame() {
    Util::sendAnalastic("GameScene", "Run", "Play");
    // Replaces the whole state, so nothing from the last run stays. The items come first because
    // the speed and the clock below depend on them.
    state_ = {.useItem = consumeItems()};
    state_.speed = state_.useItem[run::Booster] ? boosterSpeed : startSpeed;
    state_.timeLeft = static_cast<float>(run::clockLimit(state_.useItem[run::ExtraTime]));
    for (SlotButton* button : slotButtons)
        button->slotSprite->setVisible(false);
    pile->clear();
    hud->prepareRun();
    // Counts on the road having been rewound: it adds to the queues and moves by a relative
    // amount.
    roadNode->layOut();
    Util::stopBackgroundMusic();

    if (state_.useItem[run::Booster]) {
        runAction(after(1, [this] {
            showPotion(*roadNode, {110, 80}, run::Booster);
            roadNode->lightBooster();
        }));
    }
    if (state_.useItem[run::ExtraTime]) {
        runAction(after(3, [this] {
            showPotion(*this, {153.5f, 502}, run::ExtraTime);
            hud->fillExtraTime();
        }));
    }
    // The run itself waits for the doors: openGame() starts the updates and the hero's walk.
    showCountdownDoors(*fieldLayer, {.onOpen = [this] { openGame(); }});
}

void GameRunScene::openGame() {
    Util::playBackground("snd_back_main2.mp3");
    state_.isIdle = false;
    hud->fadeInDistances();
    scheduleUpdate();
    roadNode->hero.walk();
    // With a booster the first wave is held back for six seconds, until endBooster() starts it.
    if (state_.useItem[run::Booster]) {
        hud->showMilesPerHour(run::milesPerHour(boosterSpeed));
        runAction(after(boosterSeconds, [this] { endBooster(); }));
    } else {
        hud->showMilesPerHour(1);
        startFirstWave();
    }
}

void GameRunScene::endBooster() {
    state_.useItem[run::Booster] = false;
    // Sets the speed outright, whatever it had become during the boost.
    state_.speed = speedAfterBooster;
    roadNode->putOutBooster();
    startFirstWave();
}

/// Unlike the later waves, this one can be tapped while it is still coming.
void GameRunScene::startFirstWave() {
    if (state_.useItem[run::Leader]) {
        state_.headWaveCount = headWaveInterval;
        spawnBottomSheep(SpawnCode::Head);
    }
    // Runs on the scene, while later waves run on the pause button. It neither sets nor clears
    // isBottomAttack, which sendNextWave() ends its own wave by clearing.
    runAction(pourWave());
}

} // namespace flockbash
