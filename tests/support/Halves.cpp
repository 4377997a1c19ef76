/*
 * Narrows Game::showing to one half, judging a node by the middle of its screen box, even if it
 * reaches across into the other.
 */
#include "support/Halves.h"

namespace flockbash {

std::vector<Node*> showingIn(const Game& game, Half half, const std::string& textOrImage) {
    std::vector<Node*> nodes = game.showing(textOrImage);
    std::erase_if(nodes, [half](const Node* node) { return halfAt(node->screenBox().middle()) != half; });
    return nodes;
}

void tapIn(Game& game, Half half, const std::string& textOrImage) {
    const std::vector<Node*> nodes = showingIn(game, half, textOrImage);
    // With no match, size() - 1 wraps round and at() throws std::out_of_range.
    game.tap(*nodes.at(nodes.size() - 1));
}

} // namespace flockbash
