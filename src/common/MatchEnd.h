#pragma once

#include "common/Half.h"
#include "platform/scene/Menu.h"

namespace flockbash {

/// Leads from the end of a two-sided game to the rematch: each person's result view, its OK, the reward,
/// and the way back to that side's pre-game menu. All of it follows who played the game, whatever the
/// computer toggle has been switched to since.
class MatchEnd {
public:
    /// What differs between the modes.
    struct Rules {
        /// The height of the players' names on a result view. The winner's crown is 40 above.
        float namesY;
        /// How far below the OK button's middle the reward's coin stands.
        float coinDrop;
        /// Adds the mode's figures to the view that `owner` reads, in the columns at columnX.
        std::function<void(Node& view, Half owner)> fillResultView;
        /// The gold that a side has earned.
        std::function<int(Half)> reward;
        /// Builds a side's pre-game menu.
        std::function<void(Half)> showMenuView;
    };

    /// The reader's own column is the left one.
    static constexpr float columnX(Half owner, Half column) { return owner == column ? 157 : 457; }

    MatchEnd(Node& scene, Rules rules) : scene_(scene), rules_(std::move(rules)) {}

    /// The game has just ended: shows the banners, and remembers who played and who won.
    void showBanners(std::optional<Half> winner, bool isTopAuto);
    /// Opens the bottom player's result view and, unless the computer played, the top player's.
    void showResultViews();

private:
    void showResultView(Half owner);
    void menuResultConfirmCallback(Half owner, Node& view, MenuItem& sender);
    void resetGame(Half owner, Node& view);

    Node& scene_;
    Rules rules_;
    std::optional<Half> winner_;
    bool computerPlayed_ = false;
};

} // namespace flockbash
