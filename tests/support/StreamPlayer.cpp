/*
 * Plays by reading the waiting box's number, turning it into a wished-for slot and tapping the
 * marked slot nearest to that. The loop does this for each half in turn, then lets a quarter of a
 * second pass.
 */
#include "support/StreamPlayer.h"

#include "common/Sheep.h"

namespace flockbash {

std::string streamBoxText(const Game& game, Half half) {
    for (const Node* box : showingIn(game, half, "img_packs.png")) {
        if (const auto* sheep = dynamic_cast<const SheepPicture*>(box->children().front().get()))
            return sheep->label->text();
    }
    return "";
}

bool placeStreamBox(Game& game, Half half) {
    const std::vector<Node*> markers = showingIn(game, half, "img_game_sam.png");
    const std::string text = markers.empty() ? "" : streamBoxText(game, half);
    if (text.empty())
        return false;
    const int number = text == "??" ? 8 : std::stoi(text);
    const int bestSlot = (number - 1) * 10 / 15;
    const auto distance = [bestSlot](const Node* marker) {
        return std::abs(marker->parent()->tag() - bestSlot);
    };
    game.tap(*std::ranges::min(markers, {}, distance)->parent());
    return true;
}

bool playStreamUntil(Game& game, const std::vector<Half>& players, const std::function<bool()>& isDone) {
    constexpr double reactionSeconds = 0.25;
    // The end is tested before the deadline, so a game that finishes late still counts.
    for (const double deadline = game.time() + 500; !isDone(); game.wait(reactionSeconds)) {
        if (game.time() > deadline)
            return false;
        for (const Half half : players)
            placeStreamBox(game, half);
    }
    return true;
}

bool playStreamToResult(Game& game, const std::vector<Half>& players) {
    return playStreamUntil(game, players, [&game] { return game.shows("POINT"); });
}

} // namespace flockbash
