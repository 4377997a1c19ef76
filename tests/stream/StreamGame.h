/*
 * Opens the stream screen ready for a test and adds short cuts for finding a side's board, tapping
 * its slots and starting a match.
 */
#pragma once

#include "stream/GameStreamScene.h"
#include "support/StreamPlayer.h"

namespace flockbash {

/// The STREAM screen, just opened by someone who has read its help.
class StreamGame : public Game {
public:
    explicit StreamGame(unsigned seed = 1) : Game({.seed = seed, .stored = {{"isStreamTutorial", true}}}) {
        open<GameStreamScene>(PlayMode::Stream);
    }

    StreamBoard& board(Half half) const {
        // The boards are told apart by their order among the visible nodes, bottom first. Both
        // must be on screen, or at() can throw.
        std::vector<Node*> boards = visibleNodes();
        std::erase_if(boards, [](Node* node) { return !dynamic_cast<StreamBoard*>(node); });
        return static_cast<StreamBoard&>(*boards.at(half == Half::Bottom ? 0 : 1));
    }
    void tapSlot(Half half, int slot) { tap(*board(half).slots.at(slot)); }
    void tapReady(Half half) { tapIn(*this, half, "READY"); }
    void tapToggle() { tapOn("img_mental_head.png"); }

    /// Both people say READY.
    void start() {
        tapReady(Half::Top);
        tapReady(Half::Bottom);
    }
    void waitForBox() {
        // Watches the bottom side alone, for up to 30 seconds.
        ASSERT_TRUE(waitUntil([this] { return !streamBoxText(*this, Half::Bottom).empty(); }, 30));
    }
    // Two while the menus are open, none during a match.
    int menuCount() const { return static_cast<int>(showing("DIFFICULTY").size()); }
};

} // namespace flockbash
