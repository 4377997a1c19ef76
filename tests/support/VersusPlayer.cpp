/*
 * Plays one half of the screen from the nodes visible in it. The menu methods put the help away
 * and then tap their button; during a match act() lifts the finger, waits for its pace and puts it
 * down on what chooseTarget() picks. That goes by strict priority, from a quiz answer down to
 * firing a slot. The loop at the end lets all players act at the same moment before it steps the
 * game.
 */
#include "support/VersusPlayer.h"

#include "battle/Slot.h"
#include "common/AttackGauge.h"
#include "common/HeroList.h"
#include "common/PreGame.h"
#include "versus/HeroButton.h"

#include <sstream>

namespace flockbash {

namespace {

/// What "7 + 3 - 1 = ?" comes to.
int solve(const std::string& question) {
    // For "7 + 3 - 1 = ?" the total goes 7, 10, 9. Then "=" is read as a sign, "?" fails as a
    // number, and the loop ends.
    std::istringstream words(question);
    int total = 0;
    words >> total;
    char sign = 0;
    for (int operand = 0; words >> sign >> operand;)
        total += sign == '+' ? operand : -operand;
    return total;
}

/// The lowest sheep that lengthens a run or, failing that, the lowest of the commonest colour that can
/// start one. Null when none fits.
const Sheep* bestSheep(std::span<Sheep* const> flock, std::span<Slot* const> slots) {
    // Kept in the order of the slots, because chooseSlot answers with an index into it.
    std::vector<SlotContent> contents;
    std::ranges::transform(slots, std::back_inserter(contents), &Slot::expectedContent);
    const Sheep* best = nullptr;
    std::tuple<bool, std::ptrdiff_t, int> bestRank;
    for (const Sheep* sheep : flock) {
        const std::optional<int> slot = chooseSlot(contents, sheep->color, sheep->number);
        if (!slot || !isSortable(sheep->color))
            continue;
        // Compared from left to right: lengthening a run beats starting one, then the commoner
        // colour wins, then the lower number, negated so that less ranks higher. A 9 that
        // lengthens a run thus beats a 2 that would start one. On a full tie the earlier sheep
        // stays.
        const std::tuple rank{contents[static_cast<std::size_t>(*slot)].size > 0,
                              std::ranges::count(flock, sheep->color, &Sheep::color), -sheep->number};
        if (!best || rank > bestRank) {
            best = sheep;
            bestRank = rank;
        }
    }
    return best;
}

const Slot* slotToFire(std::span<Slot* const> slots) {
    const auto found = std::ranges::find_if(
        slots, [](const Slot* slot) { return slot->isEnabled() && slot->held().size > 0; });
    return found != slots.end() ? *found : nullptr;
}

} // namespace

void VersusPlayer::closeHelp() {
    const auto isOpen = [this] {
        return std::ranges::count(visibleIn<Sprite>(game_, half_), "tuto", &Node::name) > 0;
    };
    if (!isOpen())
        return;
    game_.tap(onScreen(half_, halfCentre));
    EXPECT_TRUE(game_.waitUntil([&] { return !isOpen(); }, 1));
}

void VersusPlayer::chooseLevel(int level) {
    closeHelp();
    // The menu comes in two forms: a box with a button for each level, or a single stepper whose
    // tag is the level it stands at.
    if (const auto boxes = visibleIn<DifficultyBox>(game_, half_); !boxes.empty()) {
        game_.tap(*boxes.front()->levelButtons.at(static_cast<std::size_t>(level)));
        return;
    }
    const Node& stepper = *showingIn(game_, half_, "DIFFICULTY").at(0)->parent();
    // The tag is read again after each tap. Two presses are enough to go round three levels.
    for (int presses = 0; presses < 2 && stepper.tag() != level; ++presses)
        game_.tap(stepper);
}

void VersusPlayer::switchComputer() {
    closeHelp();
    // The toggle is looked for in the top half, whichever half this player has.
    game_.tap(*visibleIn<ComputerToggle>(game_, Half::Top).at(0));
}

void VersusPlayer::getReady() {
    closeHelp();
    // The label lies on the button's image.
    const auto& ready = dynamic_cast<MenuItem&>(*showingIn(game_, half_, "READY").at(0)->parent()->parent());
    // Two rows are in view without scrolling.
    std::vector<HeroTile*> tiles = visibleIn<HeroTile>(game_, half_);
    std::erase_if(tiles, [](const HeroTile* tile) { return tile->tag() >= 10; });
    // Taps from the end of the list and stops as soon as READY can be used: with tiles 0 to 9 in
    // order, 9 and then 8 if it takes two heroes. Without tiles nothing is picked.
    for (; !ready.isEnabled() && !tiles.empty(); tiles.pop_back())
        game_.tap(*tiles.back());
    game_.tap(ready);
}

void VersusPlayer::act() {
    // Each half has a finger of its own, so that two players can touch at once.
    const int fingerId = half_ == Half::Bottom ? 1 : 2;
    if (finger_) {
        game_.touch(TouchPhase::Ended, fingerId, *finger_);
        finger_.reset();
    }
    if (game_.time() < nextTapTime_)
        return;
    // Set even when there turns out to be no target, so the screen is searched once per pause and
    // not with every frame.
    nextTapTime_ = game_.time() + style_.secondsPerTap;
    if (const Node* target = chooseTarget()) {
        finger_ = target->screenBox().middle();
        game_.touch(TouchPhase::Began, fingerId, *finger_);
    }
}

const Node* VersusPlayer::chooseTarget() const {
    if (const Node* answer = quizAnswer())
        return answer;
    const std::vector<Slot*> slots = visibleIn<Slot>(game_, half_);
    // While a combo charges, all that can be done is to add the other slot to it.
    if (!visibleIn<AttackGauge>(game_, half_).empty())
        return slotToFire(slots);
    for (const HeroButton* hero : visibleIn<HeroButton>(game_, half_)) {
        if (hero->isCharged())
            return hero;
    }

    std::vector<Sheep*> flock = visibleIn<Sheep>(game_, half_);
    std::erase_if(flock, [](const Sheep* sheep) { return !sheep->isInPile(); });
    for (const Sheep* sheep : flock) {
        if (sheep->color == SheepColor::Damage || sheep->color == SheepColor::Bubble)
            return sheep;
    }
    // Firing comes after this, so no slot is fired for its size while a sheep still fits.
    if (const Sheep* sheep = bestSheep(flock, slots))
        return sheep;
    const auto isFull = [](const Slot* slot) { return slot->held().size >= slotLimit; };
    // With the default patience, 16 sheep in the pile or one full slot start the firing, but not
    // while a slot is receiving. The slot fired is the first usable one that holds something, not
    // necessarily the full one.
    const bool isTime = std::ssize(flock) >= style_.patience || std::ranges::any_of(slots, isFull);
    return isTime && std::ranges::none_of(slots, &Slot::isReceiving) ? slotToFire(slots) : nullptr;
}

const Node* VersusPlayer::quizAnswer() const {
    for (const Label* label : visibleIn<Label>(game_, half_)) {
        // A question that is still fading is left alone. Once it is opaque, its answer must be on
        // show as a label too, since the last match is taken unchecked.
        if (label->text().ends_with("= ?") && label->opacity() == 255)
            return showingIn(game_, half_, std::to_string(solve(label->text()))).back();
    }
    return nullptr;
}

void VersusPlayer::confirmResult() {
    tapIn(game_, half_, "OK");
    EXPECT_TRUE(
        game_.waitUntil([this] { return game_.screen<Layer>().childByTag(preGameMenuTag(half_)); }, 4));
}

bool playVersusUntil(Game& game, const std::vector<VersusPlayer*>& players,
                     const std::function<bool()>& isDone) {
    for (const double deadline = game.time() + 320; !isDone(); game.step()) {
        if (game.time() > deadline)
            return false;
        for (VersusPlayer* player : players)
            player->act();
    }
    return true;
}

bool playVersusToResult(Game& game, const std::vector<VersusPlayer*>& players) {
    // Looking over the whole screen with every frame would take longer than the match.
    int frames = 0;
    // Calls 30, 60 and so on look, so the end is noticed up to 29 frames late.
    return playVersusUntil(game, players,
                           [&] { return ++frames % 30 == 0 && players.front()->seesResult(); });
}

} // namespace flockbash
