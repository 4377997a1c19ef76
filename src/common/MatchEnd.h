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
    /// A half's own name for the step that comes next.
    using Confirm = void (MatchEnd::*)(MenuItem& sender);
    using Reset = void (MatchEnd::*)();

    void showBottomResultView() { showResultView(Half::Bottom, &MatchEnd::menuBottomResultConfirmCallback); }
    void showTopResultView() { showResultView(Half::Top, &MatchEnd::menuTopResultConfirmCallback); }
    void menuBottomResultConfirmCallback(MenuItem& ok) {
        confirm(Half::Bottom, ok, &MatchEnd::resetBottomGame);
    }
    void menuTopResultConfirmCallback(MenuItem& ok) { confirm(Half::Top, ok, &MatchEnd::resetTopGame); }
    void resetBottomGame() { resetGame(Half::Bottom); }
    void resetTopGame() { resetGame(Half::Top); }

    void showResultView(Half owner, Confirm onOk);
    void confirm(Half owner, MenuItem& ok, Reset reset);
    void resetGame(Half owner);
    Weak<Node>& viewOf(Half owner) { return views_[static_cast<std::size_t>(owner)]; }

    Node& scene_;
    Rules rules_;
    std::array<Weak<Node>, 2> views_;
    std::optional<Half> winner_;
    bool computerPlayed_ = false;
};

} // namespace flockbash
