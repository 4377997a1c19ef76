/*
 * Reads the visible nodes for the sheep and the slots' numbers, and turns them into touches. The
 * condition given to the game's wait calls act(), which sits out a random pause and then touches a
 * sheep whose number its slot can still take. All chance comes from the seeded generator.
 */
#include "support/RunPlayer.h"

#include "common/PreGame.h"
#include "common/SlotButton.h"

namespace flockbash {

namespace {

bool isPanelUp(const Game& game) { return game.screen<Layer>().childByTag(preGameMenuTag(Half::Bottom)); }

/// The number that each slot shows; 0 for none or "??".
std::array<int, colorCount + 1> slotNumbers(const Game& game) {
    // Indexed by slot tag here and by colour index in act(), so the two must agree.
    std::array<int, colorCount + 1> numbers{};
    for (const Node* node : game.visibleNodes()) {
        if (const auto* slot = dynamic_cast<const SlotButton*>(node); slot && slot->slotSprite->isVisible())
            numbers.at(slot->tag()) = std::atoi(slot->sheep->label->text().c_str());
    }
    return numbers;
}

/// A point of the sheep that no other one overlaps, if there is one.
std::optional<Vec2> barePoint(const Sheep& sheep, const std::vector<Sheep*>& flock) {
    for (const Vec2 offset : {Vec2{}, {40, 0}, {-40, 0}, {0, 40}, {0, -40}}) {
        // The centre is tried first. Each other sheep covers a circle of 53 times its scale: at
        // scale 1, one that lies 50 to the right covers the centre but not the point 40 to the
        // left, 90 away.
        const Vec2 point = sheep.position() + offset;
        const auto covers = [&](const Sheep* other) {
            return other != &sheep && (other->position() - point).length() < 53 * other->scale().x;
        };
        if (std::ranges::none_of(flock, covers))
            return point;
    }
    return std::nullopt;
}

} // namespace

void RunPlayer::start() {
    game_.tapOn("READY");
    EXPECT_TRUE(game_.waitUntil([this] { return !isPanelUp(game_); }, 2));
}

bool RunPlayer::playUntil(const std::function<bool()>& isDone, double limit) {
    return game_.waitUntil(
        [&] {
            if (isDone())
                return true;
            act();
            return false;
        },
        limit);
}

bool RunPlayer::playToPanel(double limit) {
    return playUntil([this] { return isPanelUp(game_); }, limit);
}

std::vector<Sheep*> RunPlayer::flock() const {
    std::vector<Sheep*> flock;
    for (Node* node : game_.visibleNodes()) {
        if (auto* sheep = dynamic_cast<Sheep*>(node); sheep && sheep->isInPile())
            flock.push_back(sheep);
    }
    return flock;
}

void RunPlayer::touch(const Sheep& sheep) { touch(barePoint(sheep, flock()).value_or(sheep.position())); }

void RunPlayer::touch(Vec2 point) {
    game_.touch(TouchPhase::Began, 0, point);
    game_.touch(TouchPhase::Cancelled, 0);
}

void RunPlayer::act() {
    // A pause of 2 skips two calls and acts on the third.
    if (framesToWait_-- > 0)
        return;
    framesToWait_ = chance(style_.hesitation + 1);
    const std::vector<Sheep*> all = flock();
    std::vector<Sheep*> choices = all;
    if (!style_.tapsHeads)
        std::erase_if(choices, [](const Sheep* sheep) { return sheep->color == SheepColor::White; });
    if (choices.empty())
        return;
    // A blunder ignores the slots' numbers, so it is drawn before they thin out the choices.
    if (chance(100) < style_.blunders) {
        touch(*choices[chance(static_cast<int>(choices.size()))]);
        return;
    }
    const auto shown = slotNumbers(game_);
    std::erase_if(choices,
                  [&](const Sheep* sheep) { return sheep->number < shown.at(indexOf(sheep->color)); });
    std::ranges::stable_sort(choices, {}, &Sheep::number);
    for (const Sheep* sheep : choices) {
        // After the sort, the first of a colour is its lowest. With reds 3, 3 and 5, the second 3
        // is tried if the first is covered, but the 5 is not.
        const Sheep* lowest = *std::ranges::find(choices, sheep->color, &Sheep::color);
        if (const auto point = barePoint(*sheep, all); point && sheep->number == lowest->number) {
            touch(*point);
            return;
        }
    }
}

} // namespace flockbash
