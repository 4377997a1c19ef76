#pragma once

// The geometry of the main menu's carousel: a backdrop with one house a page, dragged sideways.

#include "core/Util.h"

namespace flockbash {

constexpr int pageCount = 5;
/// From one house to the next.
constexpr int pageSpacing = 433;

constexpr int indexOf(PlayMode page) { return static_cast<int>(page); }
constexpr PlayMode pageAt(int index) { return static_cast<PlayMode>(index); }

/// The backdrop's x that puts a page's house in the middle of the screen.
constexpr float restingX(PlayMode page) { return static_cast<float>(-pageSpacing * indexOf(page)); }

/// Where a drag takes the backdrop. It stops at the first page and the last.
constexpr float draggedX(float startX, float distance) {
    return std::clamp(startX + distance, restingX(PlayMode::Run), restingX(PlayMode::Stream));
}

enum class Drag { Left, Right };

/// The page to glide to from `backdropX`. Going 100 points past a page reaches the next one.
constexpr PlayMode choosePage(float backdropX, Drag drag) {
    constexpr float reach = 100;
    int page = drag == Drag::Left ? 0 : pageCount - 1;
    if (drag == Drag::Left) {
        while (page < pageCount - 1 && backdropX <= restingX(pageAt(page)) - reach)
            ++page;
    } else {
        while (page > 0 && backdropX >= restingX(pageAt(page)) + reach)
            --page;
    }
    return pageAt(page);
}

} // namespace flockbash
