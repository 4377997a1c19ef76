// The sheep on the field, and their way into the slots by a tap or by the auto-collect.

#include "run/GameRunScene.h"

#include "common/Effects.h"
#include "common/Motions.h"
#include "platform/Random.h"

namespace flockbash {

namespace {

/// Where a new sheep's picture waits for the pile's next step.
constexpr Vec2 offField{-300, 0};

/// The auto-collect's order within a colour: lowest first, and wild sheep last.
bool botSortFunc3(const Sheep* first, const Sheep* second) { return first->number < second->number; }

} // namespace

void GameRunScene::spawnBottomSheep(SpawnCode code) {
    if (code == SpawnCode::Head) {
        Sheep& head = pile->add({.color = headColor, .number = 0, .shownAt = offField});
        head.add(Sprite::fromFrame("img_game_head.png"), {.at = head.middle()});
        showPotion(*this, {40, 430}, run::Leader);
        return;
    }
    const SheepColor color = colorAt(randomBelow(run::colorsInPlay(state_.checkPointIndex)));
    const int number = randomBelow(10) == 0 ? wildNumber : randomBelow(5) + 1;
    pile->add({.color = color,
               .number = number,
               .diameter = run::sheepDiameter(state_.checkPointIndex),
               .shownAt = offField});
    // Its slot may be past its number already. A wave that waited for such a sheep would never end.
    if (run::fitsAfter(state_.lastNumber(indexOf(color)), number))
        ++state_.waveColorCount[indexOf(color)];
}

int GameRunScene::headCount() const {
    return static_cast<int>(std::ranges::count(pile->sheep(), headColor, &Sheep::color));
}

bool GameRunScene::onTouchBegan(const Touch& touch) {
    if (isPause || state_.isIdle || state_.isCheckPoint || state_.isBottomStuck || state_.isTapLock() ||
        halfAt(touch.location) != Half::Bottom)
        return false;
    Sheep* sheep = pile->pick(touch.location);
    if (!sheep)
        return false;

    if (sheep->color == headColor) {
        pile->remove(*sheep);
        state_.isHeadTapped = true;
        countBottomBrain();
    } else if (run::fitsAfter(state_.lastNumber(indexOf(sheep->color)), sheep->number)) {
        showBottomEmitter(*sheep);
    } else {
        showRefusal(*fieldLayer, sheep->position());
        showBottomStuck();
    }
    return true;
}

void GameRunScene::showBottomStuck() {
    state_.isBottomStuck = true;
    fieldLayer->runAction(shake(8, 3));
    runAction(after(0.8f, [this] { endBottomStuck(); }));
}

void GameRunScene::endBottomStuck() { state_.isBottomStuck = false; }

/// Files a sheep. Its slot takes it as the spark sets off, so that the next tap need not wait.
void GameRunScene::showBottomEmitter(Sheep& sheep) {
    Util::playEffect("snd_click.mp3");
    const SheepColor color = sheep.color;
    const int slot = indexOf(color);
    state_.clickQueues[slot].push(ClickData::of(color, sheep.number));
    slotButtons[slot]->setEnabled(false);
    emitterNode->add(makeFlightSpark(color), {.at = sheep.position()})
        ->runAction(sequence(call([this, slot] { removeBottomEmitter(slot); }),
                             moveTo(0.5f, slotButtons[slot]->position()), removeSelf()));

    const run::Judgement judgement = checkIsPerfect(sheep, slot);
    const bool isGood = judgement == run::Judgement::Good;
    const auto filed = static_cast<float>(state_.slotSize[slot] + std::ssize(state_.clickQueues[slot]));
    showStarBurst(*fieldLayer, sheep.position(), isGood ? 3 : std::min(1 + 0.1f * filed, 2.0f));
    pile->flashFloor(color);
    hud->showComboLabel(++state_.comboCount);
    if (judgement != run::Judgement::Open) {
        state_.waveColorCount[slot] = 0;
        showPerfectLabel(sheep, isGood);
    }
    pile->remove(sheep);
}

run::Judgement GameRunScene::checkIsPerfect(const Sheep& filed, int slot) {
    std::vector<int> numbersLeft;
    for (const Sheep* sheep : pile->sheep()) {
        if (sheep != &filed && sheep->color == colorAt(slot))
            numbersLeft.push_back(sheep->number);
    }
    return run::judge(state_.lastNumber(slot), numbersLeft);
}

void GameRunScene::showPerfectLabel(const Sheep& sheep, bool isGood) {
    if (!isGood)
        hud->hideCombo();
    Util::playEffect(isGood ? "snd_combo0.mp3" : "snd_btn_no.mp3");
    auto label = isGood ? Label::create("GOOD!", calloutStyle(50, shadesOf(sheep.color).caption))
                        : Label::create("BAD", calloutStyle(50));
    const float margin = label->width() / 2 + 10;
    const Vec2 at{std::clamp(sheep.x(), margin, screenSize.width - margin), sheep.y()};
    fieldLayer->add(label, {.at = at, .z = 2})
        ->runAction(sequence(moveBy(0.3f, {0, 50}), delay(0.2f), fadeAway(0.3f)));
}

/// The oldest sheep on its way to `slot` lands there.
void GameRunScene::removeBottomEmitter(int slot) {
    std::queue<ClickData>& queue = state_.clickQueues[slot];
    const ClickData landed = queue.front();
    queue.pop();
    state_.slotNumber[slot] = landed.number;

    SlotButton& button = *slotButtons[slot];
    button.showSheep(landed.color);
    button.showNumber(landed.number);
    button.popSheep(SlotButton::sheepScale(state_.slotSize[slot]++));
    button.setEnabled(queue.empty());
    endWaveIfJudged();
}

/// The auto-collect: files all but the head sheep, colour by colour, whether they fit or not.
void GameRunScene::countBottomBrain() {
    std::vector<Sheep*> flock = pile->sheep();
    std::erase_if(flock, [](const Sheep* sheep) { return sheep->color == headColor; });
    std::ranges::stable_sort(flock, botSortFunc3);
    std::ranges::stable_sort(flock, {}, &Sheep::color);

    std::vector<ActionPtr> steps;
    for (Sheep* sheep : flock) {
        sheep->label->setVisible(false);
        steps.push_back(call([this, sheep = Weak(sheep)] {
            // A failed wave may have cleared it away meanwhile.
            if (sheep && sheep->isInPile())
                showBottomEmitter(*sheep);
        }));
        steps.push_back(delay(0.05f));
    }
    steps.push_back(call([this] {
        state_.isBottomBrain = false;
        if (state_.isIdle && !state_.isBottomAttack)
            showLastAttack();
    }));
    state_.isBottomBrain = true;
    runAction(sequence(std::move(steps)));
}

} // namespace flockbash
