/*
 * Checks that showing a reward adds it to the stored gold within the same call.
 */
#include "common/Gold.h"
#include "support/Game.h"

namespace flockbash {
namespace {

TEST(Reward, IsStoredAtOnce) {
    Game game({.stored = {{"gold", 20}}});
    showReward(game.openBlank(), screenCentre, 150);
    EXPECT_TRUE(game.shows("x150"));
    EXPECT_EQ(Game::stored("gold"), "170");
}

} // namespace
} // namespace flockbash
