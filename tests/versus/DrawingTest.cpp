#include "VersusGame.h"
#include "support/Pixels.h"

namespace flockbash {
namespace {

/// A HERO battle of two players, drawn at the parameter's pixels a point.
class DrawnBattle : public testing::TestWithParam<float> {};

INSTANTIATE_TEST_SUITE_P(Scales, DrawnBattle, testing::Values(1.0f, 2.0f));

TEST_P(DrawnBattle, LooksTheSameWithItsBatchesJoinedThroughPowersPopupsAndParticles) {
    VersusGame game(PlayMode::Hero, heroCount, 1, GetParam());
    game.start();
    std::vector<VersusPlayer*> players{&game.bottom, &game.top};
    const auto playFor = [&](double seconds) {
        const double until = game.time() + seconds;
        ASSERT_TRUE(playVersusUntil(game, players, [&] { return game.time() >= until; }));
    };
    using enum SheepKind;
    // Each half's power shows on its own half at once, and on the other when its carrier lands.
    for (const auto& [own, foes] :
         {std::pair{Balloon, Angel}, {Painter, Bomber}, {Mechanic, Joker}, {Wizard, Medic}, {Brain, Hulk}}) {
        playFor(3);
        game.scene.itemAttack(game.scene.bottom, own);
        game.scene.itemAttack(game.scene.top, foes);
        for (const double moment : {0.5, 1.2}) {
            playFor(moment);
            EXPECT_TRUE(joinedBatchesDrawAsInOrder(game)) << game.time() << " s";
        }
    }
    game.back();
    game.wait(0.5);
    ASSERT_TRUE(game.scene.isPause);
    EXPECT_TRUE(joinedBatchesDrawAsInOrder(game)) << "paused";
}

} // namespace
} // namespace flockbash
