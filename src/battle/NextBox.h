#pragma once

#include "common/Sheep.h"

namespace flockbash {

/// The window in a half's lower left corner that shows the next three sheep.
class NextBox {
public:
    /// Adds the window and its frame "nextLabel" to `layer`, at z-order 4.
    explicit NextBox(Node& layer);

    /// The side has had its `position`th sheep: the previews move up, and one more joins them.
    void advance(int position, SheepColor color, int number);
    void clear() { nextBar->removeAllChildren(); }
    /// Turns it about, for the player opposite to read.
    void setTurned(bool isTurned);

private:
    Node* window_;
    Node* frame_;
    Node* nextBar;
};

} // namespace flockbash
