// The sheep on the field, and their way into the slots by a tap or by the auto-collect.

#include "run/GameRunScene.h"

#include "common/Effects.h"
#include "common/Motions.h"
#include "platform/Random.h"

namespace flockbash {

namespace {

/// Where a new sheep's picture waits for the pile's next step.
constexpr Vec2 offField{-300, 0};

} // namespace

void GameRunScene::Slot::empty() {
    button->holder->setVisible(false);
    number = 0;
    size = 0;
}

void GameRunScene::spawnBottomSheep() {
    const SheepColor color = colorAt(randomBelow(run::colorsInPlay(state_.checkPointIndex)));
    const int number = randomBelow(10) == 0 ? wildNumber : randomBelow(5) + 1;
    pile_->add({.color = color,
                .number = number,
                .diameter = run::sheepDiameter(state_.checkPointIndex),
                .shownAt = offField});
    // Its slot may be past its number already. A wave that waited for such a sheep would never end.
    if (run::fitsAfter(slotOf(color).lastNumber(), number))
        ++state_.waveColorCount[indexOf(color)];
}

void GameRunScene::spawnHeadSheep() {
    Sheep& head = pile_->add({.color = headColor, .number = 0, .shownAt = offField});
    head.add(Sprite::fromFrame("img_game_head.png"), {.at = head.middle()});
    showPotion(*this, {40, 430}, run::Leader);
}

int GameRunScene::headCount() const {
    return static_cast<int>(std::ranges::count(pile_->sheep(), headColor, &Sheep::color));
}

bool GameRunScene::onTouchBegan(const Touch& touch) {
    if (isPause || state_.isIdle || state_.isCheckPoint || state_.isBottomStuck || state_.isTapLock() ||
        halfAt(touch.location) != Half::Bottom)
        return false;
    Sheep* sheep = pile_->pick(touch.location);
    if (!sheep)
        return false;

    if (sheep->color == headColor) {
        pile_->remove(*sheep);
        state_.isHeadTapped = true;
        countBottomBrain();
    } else if (run::fitsAfter(slotOf(sheep->color).lastNumber(), sheep->number)) {
        showBottomEmitter(*sheep);
    } else {
        showRefusal(*fieldLayer_, sheep->position());
        showBottomStuck();
    }
    return true;
}

void GameRunScene::showBottomStuck() {
    state_.isBottomStuck = true;
    fieldLayer_->runAction(shake(8, 3));
    runAction(after(0.8f, [this] { state_.isBottomStuck = false; }));
}

/// Files a sheep. Its slot takes it as the spark sets off, so that the next tap need not wait.
void GameRunScene::showBottomEmitter(Sheep& sheep) {
    Util::playEffect("snd_click.mp3");
    const SheepColor color = sheep.color;
    Slot& slot = slotOf(color);
    slot.clickQueue.push(ClickData::of(color, sheep.number));
    slot.button->setEnabled(false);
    emitterNode_->add(makeFlightSpark(color), {.at = sheep.position()})
        ->runAction(sequence(call([this, color] { removeBottomEmitter(color); }),
                             moveTo(0.5f, slot.button->position()), removeSelf()));

    const run::Judgement judgement = checkIsPerfect(sheep);
    const bool isGood = judgement == run::Judgement::Good;
    const auto filed = static_cast<float>(slot.size + std::ssize(slot.clickQueue));
    showStarBurst(*fieldLayer_, sheep.position(), isGood ? 3 : std::min(1 + 0.1f * filed, 2.0f));
    pile_->flashFloor(color);
    hud_->showComboLabel(++state_.comboCount);
    if (judgement != run::Judgement::Open) {
        state_.waveColorCount[indexOf(color)] = 0;
        showPerfectLabel(sheep, isGood);
    }
    pile_->remove(sheep);
}

run::Judgement GameRunScene::checkIsPerfect(const Sheep& filed) {
    std::vector<int> numbersLeft;
    for (const Sheep* sheep : pile_->sheep()) {
        if (sheep != &filed && sheep->color == filed.color)
            numbersLeft.push_back(sheep->number);
    }
    return run::judge(slotOf(filed.color).lastNumber(), numbersLeft);
}

void GameRunScene::showPerfectLabel(const Sheep& sheep, bool isGood) {
    if (!isGood)
        hud_->hideCombo();
    Util::playEffect(isGood ? "snd_combo0.mp3" : "snd_btn_no.mp3");
    auto label = isGood ? Label::create("GOOD!", calloutStyle(50, shadesOf(sheep.color).caption))
                        : Label::create("BAD", calloutStyle(50));
    const float margin = label->width() / 2 + 10;
    const Vec2 at{std::clamp(sheep.x(), margin, screenSize.width - margin), sheep.y()};
    fieldLayer_->add(label, {.at = at, .z = 2})
        ->runAction(sequence(moveBy(0.3f, {0, 50}), delay(0.2f), fadeAway(0.3f)));
}

/// The oldest sheep filed under `color` lands in its slot.
void GameRunScene::removeBottomEmitter(SheepColor color) {
    Slot& slot = slotOf(color);
    slot.number = slot.clickQueue.front().number;
    slot.clickQueue.pop();
    slot.button->showSheep(color);
    slot.button->showNumber(slot.number);
    slot.button->popSheep(SlotButton::sheepScale(slot.size++));
    slot.button->setEnabled(slot.clickQueue.empty());
    endWaveIfJudged();
}

/// The auto-collect: files all but the head sheep, colour by colour and lowest first, whether they fit or
/// not.
void GameRunScene::countBottomBrain() {
    std::vector<Sheep*> flock = pile_->sheep();
    std::erase_if(flock, [](const Sheep* sheep) { return sheep->color == headColor; });
    std::ranges::stable_sort(flock, {},
                             [](const Sheep* sheep) { return std::pair(sheep->color, sheep->number); });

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
