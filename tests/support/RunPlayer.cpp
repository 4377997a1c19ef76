#include "support/RunPlayer.h"

#include "common/PreGame.h"

namespace flockbash {

namespace {

bool isPanelUp(const Game& game) { return game.screen<Layer>().childByTag(preGameMenuTag(Half::Bottom)); }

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

void RunPlayer::touch(const Sheep& sheep) {
    game_.touch(TouchPhase::Began, 0, sheep.position());
    game_.touch(TouchPhase::Cancelled, 0);
}

void RunPlayer::act() {
    if (framesToWait_-- > 0)
        return;
    framesToWait_ = chance(style_.hesitation + 1);
    std::vector<Sheep*> choices = flock();
    if (!style_.tapsHeads)
        std::erase_if(choices, [](const Sheep* sheep) { return sheep->color == SheepColor::White; });
    if (choices.empty())
        return;
    if (chance(100) < style_.blunders)
        touch(*choices[chance(static_cast<int>(choices.size()))]);
    else
        touch(**std::ranges::min_element(choices, {}, &Sheep::number));
}

} // namespace flockbash
