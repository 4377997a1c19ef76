#pragma once

#include "common/Half.h"
#include "support/Game.h"

// Finding things in one player's half of the screen.

namespace flockbash {

/// What Game::showing finds in that half.
std::vector<Node*> showingIn(const Game& game, Half half, const std::string& textOrImage);
/// Taps the topmost of those. Throws if there is none.
void tapIn(Game& game, Half half, const std::string& textOrImage);

/// The visible nodes of a class in that half, in draw order.
template <class T>
std::vector<T*> visibleIn(const Game& game, Half half) {
    std::vector<T*> found;
    for (Node* node : game.visibleNodes()) {
        if (auto* match = dynamic_cast<T*>(node); match && halfAt(match->screenBox().middle()) == half)
            found.push_back(match);
    }
    return found;
}

} // namespace flockbash
