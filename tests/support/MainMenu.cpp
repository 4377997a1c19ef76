/*
 * Works the front end by timed waits, swipes and taps; swipeTo rereads the selected mode before
 * each swipe and gives up after pageCount of them.
 */
#include "support/MainMenu.h"

#include "frontend/Carousel.h"

namespace flockbash {

void tapTitle(Game& game) {
    game.wait(4.6);
    game.tap(screenCentre);
}

void swipeTo(Game& game, PlayMode mode) {
    constexpr Vec2 sky{307, 880};
    for (int swipes = 0; swipes < pageCount && util().selectedMode != mode; ++swipes) {
        // The finger moves left to reach a higher mode.
        game.drag(sky, sky + Vec2{util().selectedMode < mode ? -200 : 200, 0});
        game.wait(0.25);
    }
}

void launchMode(Game& game, PlayMode mode) {
    swipeTo(game, mode);
    game.tapOn("PLAY!");
}

} // namespace flockbash
