/*
 * Builds one player's half of the screen and plays its animations, while the scene decides when
 * each happens. A box leaves addBox on the belt, and landBox later turns it into a sheep in a
 * slot. The row has no copy of its own: the numbers live in the slots' tags, row() gathers them,
 * and the rules work on that. Enabled slots are the ones that can still be filled, so they must be
 * up to date before showMarkers is called.
 */
#include "stream/StreamBoard.h"

#include "common/Belt.h"
#include "common/Effects.h"
#include "common/Motions.h"
#include "core/Fonts.h"
#include "platform/Format.h"

namespace flockbash {

namespace {

constexpr int pipeZ = 1;
constexpr int beltZ = 2;
constexpr int slotZ = 3;

constexpr int slotColumns = 5;

// Puts the three pipes at x 120, 307 and 494.
constexpr Vec2 pipePosition(int pipe) { return {120 + 187 * pipe, 351}; }

/// Line 0 is the upper one.
constexpr Vec2 slotPosition(int column, int line) { return {83 + 112 * column, 169.5 - 111 * line}; }

} // namespace

StreamBoard::StreamBoard(Ref<const float> beltSpeed, const MenuCallback& onSlot,
                         AttackGauge::Options gaugeOptions) {
    addBelt(*this, {.y = 245,
                    .crossingSeconds = 12.06f,
                    .wheelZ = beltZ,
                    .beltZ = beltZ,
                    .speed = std::move(beltSpeed)});
    for (const int y : {0, 110})
        add(Sprite::fromFrame("img_game_bottom.png"),
            {.at = {0, y}, .anchor = anchor::bottomLeft, .z = beltZ});
    addSlots(onSlot);
    gauge = add(std::make_shared<AttackGauge>(std::move(gaugeOptions)), {.at = AttackGauge::home, .z = 4});
    emitterNode = add(Node::create(), {.z = 5, .name = "emitterNode"});

    for (int pipe = 0; pipe < std::ssize(pipes_); ++pipe) {
        pipes_[pipe] =
            add(Sprite::fromFrame("img_game_hole.png"),
                {.at = pipePosition(pipe), .scale = 1.8f, .z = pipeZ, .name = formatted("pipe%d", pipe)});
    }
    const TextStyle pipeText{.font = font::display, .size = 25};
    roundLabel = add(Label::create("", pipeText), {.at = pipePosition(1), .z = pipeZ});
    boxCountLabel = add(Label::create("", pipeText), {.at = pipePosition(2), .z = pipeZ});
}

void StreamBoard::addSlots(const MenuCallback& onSlot) {
    // The backing runs on past the slots, off both edges of the screen.
    for (const int line : {1, 0}) {
        // Ten pieces to a line, from x -29 to 979, though the slots end at 531.
        for (int column = -1; column < 2 * slotColumns - 1; ++column)
            add(Sprite::fromFrame("img_game_box2.png"), {.at = slotPosition(column, line), .z = slotZ});
    }
    Menu* slotMenu = add(Menu::create(), slotZ);
    for (int slot = 0; slot < stream::slotCount; ++slot) {
        slots[slot] = slotMenu->add(std::make_shared<StreamSlot>(slot, onSlot),
                                    {.at = slotPosition(slot % slotColumns, slot / slotColumns)});
    }
}

void StreamBoard::showCountdown(bool hasSound) {
    const auto say = [this](const char* word) {
        // The second passes before the word is shown, so "3" also waits for one.
        return after(1, [this, word] { roundLabel->setText(word); });
    };
    // A silent board gets an empty delay in place of each sound, which keeps the sequence in one
    // form.
    const auto noise = [hasSound](const char* file) { return hasSound ? sound(file) : delay(0); };
    roundLabel->setFontSize(45);
    roundLabel->runAction(sequence(say("3"), noise("snd_count.mp3"), say("2"), noise("snd_count.mp3"),
                                   say("1"), noise("snd_count.mp3"), say("GO!"), noise("snd_start.mp3"),
                                   noise("snd_factory.mp3")));
}

void StreamBoard::announceRound(std::string_view name) {
    roundLabel->setText(name);
    // Brings the label down from the countdown's size of 45.
    roundLabel->setFontSize(26);
    // Hidden first, so that the new name fades in from nothing.
    roundLabel->setOpacity(0);
    roundLabel->runAction(fadeIn(0.5f));
}

void StreamBoard::clearLabels() {
    roundLabel->setText("");
    boxCountLabel->setText("");
}

Node* StreamBoard::addBox(int value, SheepColor color, float beltTime, std::function<void()> onBeltEnd) {
    constexpr float dropSeconds = 0.5f;
    for (Node* pipe : {pipes_.front(), pipes_.back()})
        pipe->runAction(rotateBy(dropSeconds, 360));

    Node* box = add(Sprite::fromFrame("img_packs.png"), {.at = pipePosition(0), .scale = 0.7f, .z = beltZ});
    SheepPicture* sheep =
        box->add(SheepPicture::create(value == stream::wild ? "??" : std::to_string(value), color),
                 {.at = {65, 10}, .anchor = anchor::bottom, .scale = 0.8f});
    for (Node* part : std::array<Node*, 3>{box, sheep, sheep->label}) {
        part->setOpacity(0);
        part->runAction(fadeIn(dropSeconds));
    }
    // Runs alongside the sequence below: the box sinks 20 while it grows, and starts along the
    // belt only when both half seconds are over.
    box->runAction(moveBy(dropSeconds, {0, -20}));
    // The end call comes after 0.5 + beltTime seconds, so 6.5 at level 1. It runs on the box
    // itself, and placing a box removes it, so only one left on the belt gets this far.
    box->runAction(sequence(scaleTo(dropSeconds, 1, Ease::ElasticOut), moveBy(beltTime, {560, 0}),
                            call(std::move(onBeltEnd))));
    return box;
}

stream::Row StreamBoard::row() const {
    stream::Row numbers;
    // Fills all ten entries, which is why the array starts without values.
    std::ranges::transform(slots, numbers.begin(), &StreamSlot::slotNumberTag);
    return numbers;
}

// Called when the flight ends, half a second after placeBox disabled the slot. Until then row()
// still reports the slot as empty.
void StreamBoard::landBox(int slot, int value, SheepColor color) {
    slots[slot]->showSheep(color);
    slots[slot]->showNumber(value);
    slots[slot]->popHolder(0.8f);

    // A landing can change a neighbour too, so every slot is written back. If slot 3 holds an
    // unmatched wild box and 8 lands in slot 4, both then count as 8.
    const stream::Row numbers = stream::withBox(row(), slot, value);
    for (StreamSlot* each : slots)
        each->setSlotNumberTag(numbers[each->tag()]);
    // Called for the lights only, as the run is not needed here.
    checkStream();
}

stream::Run StreamBoard::checkStream() {
    const stream::Run run = stream::findStream(row());
    // Slots outside the run go dark in the same pass. An empty row gives a run of length 0, which
    // holds no slot, so all lights go out.
    for (StreamSlot* slot : slots)
        slot->light->setVisible(run.holds(slot->tag()));
    return run;
}

void StreamBoard::setSlotsEnabled(bool enabled) {
    for (StreamSlot* slot : slots)
        slot->setEnabled(enabled);
}

void StreamBoard::showMarkers() {
    // These marks are more than a hint: setEmptyBox puts an unplaced box into the first slot whose
    // marker is visible.
    for (StreamSlot* slot : slots)
        slot->marker->setVisible(slot->isEnabled());
}

void StreamBoard::hideMarkers() {
    for (StreamSlot* slot : slots)
        slot->marker->setVisible(false);
}

void StreamBoard::showBonus(int slot) {
    StreamSlot& button = *slots[slot];
    // The frame hangs on the board and the "x2" on the slot's own button. They share a name but
    // not a parent, so removeBonus has to look in both places and needs the same slot.
    add(NineSlice::create("select_shine.png", button.size()),
        {.at = button.position(), .z = slotZ, .name = "bonus"})
        ->runAction(pulseForever());
    button.add(
        Label::create("x2",
                      {.font = font::text, .size = 45, .color = color::black, .outline = {color::white, 4}}),
        {.at = {56.5f, 60}, .name = "bonus"});
    showShinePop(*this, button.position(), slotZ);
}

void StreamBoard::removeBonus(int slot) {
    removeChildByName("bonus");
    slots[slot]->removeChildByName("bonus");
}

} // namespace flockbash
