/*
 * Keeps a slot's run of sheep and draws it as a picture, a combo text and a gauge of two bars. A
 * sheep is announced with expect, which queues it and blocks firing, and joins the run when land
 * is called. Changes to the run go through setContent, which redraws everything. Landing does not
 * make the slot fireable again; that is left to the caller of setFireable.
 */
#include "battle/Slot.h"

#include "battle/Lettering.h"
#include "common/AttackGauge.h"
#include "common/Motions.h"
#include "core/Util.h"
#include "platform/Format.h"

namespace flockbash {

namespace {

constexpr int barPoints = AttackGauge::barPoints;

} // namespace

Slot::Slot(MenuCallback callback)
    : SlotButton(std::move(callback)), sam(slotSprite->add(Sprite::fromFrame("img_game_sam.png"),
                                                           {.at = {0, 85}, .scale = 0.7f, .name = "sam"})) {
    sam->runAction(pointerHops());
    Node* trough =
        add(Sprite::fromFrame("img_mental_bar_back3.png"), {.at = {middle().x, 5}, .anchor = anchor::bottom});
    for (int index = 0; ProgressTimer * &bar : bars_) {
        bar = trough->add(ProgressTimer::create("img_mental_bar4.png"),
                          {.anchor = anchor::bottomLeft, .tint = gaugeBarTint(index), .tag = index});
        ++index;
    }
    maxLabel_ = trough->add(Label::create("MAX", inkStyle(font::text, 15, 2)),
                            {.at = trough->middle(), .name = "max", .visible = false});
}

// The last sheep in the queue sets colour and number, and the whole queue counts towards the size:
// 3 held and 2 on their way make 5.
SlotContent Slot::expectedContent() const {
    if (!isReceiving())
        return content_;
    const ClickData& last = clickQueue.back();
    return {last.color, last.number, content_.size + static_cast<int>(clickQueue.size())};
}

void Slot::setFireable(bool isFireable) {
    setEnabled(isFireable);
    sam->setVisible(isFireable);
}

void Slot::expect(ClickData arrival) {
    clickQueue.push_back(arrival);
    setFireable(false);
}

void Slot::land() {
    // A flight may end after reset has emptied the queue; it then changes nothing.
    if (!isReceiving())
        return;
    const ClickData arrival = clickQueue.front();
    clickQueue.pop_front();
    // An empty slot takes any colour. The sheep has left the queue by now, so one that is dropped
    // no longer counts as on its way.
    if (content_.color.value_or(arrival.color) != arrival.color)
        return;
    popSheep(sheepScale(content_.size));
    setContent({arrival.color, arrival.number, content_.size + 1});
}

void Slot::setContent(const SlotContent& content) {
    content_ = content;
    if (content_.color) {
        showSheep(*content_.color);
        showNumber(content_.number);
    } else {
        slotSprite->setVisible(false);
    }
    setBoxBar();
}

void Slot::boost() {
    slotBoost = true;
    setBoxBar();
    light->stopAllActions();
    light->setOpacity(0);
    light->setVisible(true);
    light->runAction(forever(sequence(fadeIn(1.5f), fadeTo(1.5f, 150))));

    Sprite* flash = add(Sprite::fromFrame("img_game_box.png"), {.at = middle(), .scale = 1.5f});
    flash->makeAdditive();
    flash->runAction(together(scaleTo(1, 1), fadeAway(1)));
}

// The power has to be passed in, since the run it came from is cleared here. setContent starts a
// quick fall of both bars, which the moves below replace. The upper bar empties first and the
// lower one waits for it, at 0.0025 seconds a point, so 40 points take 0.1 seconds.
void Slot::drain(int power) {
    slotBoost = false;
    light->stopAllActions();
    light->setVisible(false);
    setContent({});

    const auto secondsFor = [](int points) { return static_cast<float>(points) * 0.0025f; };
    const float upperSeconds = secondsFor(std::max(power - barPoints, 0));
    moveBar(1, progressTo(upperSeconds, 0));
    moveBar(0, sequence(delay(upperSeconds), progressTo(secondsFor(std::min(power, barPoints)), 0)));
}

void Slot::reset() {
    clickQueue.clear();
    drain(0);
    setFireable(true);
}

int Slot::withBoost(int points) const {
    return slotBoost ? boosted(points, util().hero(SheepKind::Hulk).bonus) : points;
}

// Bar 0 shows the worth up to barPoints and bar 1 what exceeds it. Sheep on their way are not
// counted.
void Slot::setBoxBar() {
    const int value = withBoost(slotValue(content_.size));
    const auto fill = [](int points) {
        return progressTo(0.2f, static_cast<float>(points) * 100 / barPoints);
    };
    moveBar(0, fill(std::min(value, barPoints)));
    moveBar(1, fill(std::max(value - barPoints, 0)));

    const bool isFull = content_.size >= slotLimit;
    maxLabel_->setVisible(content_.size > 0);
    maxLabel_->setText(isFull ? "MAX COMBO" : formatted("%dCOMBO", content_.size));
    maxLabel_->setTextColor(isFull ? color::red : color::black);
}

void Slot::moveBar(std::size_t bar, ActionPtr movement) {
    // The old movement must stop first, or two would pull the same bar to different levels.
    bars_[bar]->stopAllActions();
    bars_[bar]->runAction(std::move(movement));
}

} // namespace flockbash
