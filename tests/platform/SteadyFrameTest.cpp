/*
 * Checks that a scene in full motion, with a hero panel, a particle system, a running action and
 * an animated skeleton, steps and draws without allocating memory. It plays the same sixty frames
 * twice and compares the allocation count around the second round.
 */
#include "common/HeroList.h"
#include "common/Motions.h"
#include "common/PreGame.h"
#include "platform/particles/ParticleSystem.h"
#include "support/Allocations.h"
#include "support/Game.h"

namespace flockbash {
namespace {

TEST(ASteadyFrame, AllocatesNothing) {
    if (!allocationCount())
        GTEST_SKIP() << "allocations cannot be counted in this build";
    Game game;
    Layer& stage = game.openBlank();
    HeroPanel::addTo(stage, Half::Bottom, makeTitlePlate("HEROES", 25, color::red), {});
    stage.add(ParticleSystem::create(ParticleSystem::Preset::Sun, "fire.png"), {.at = screenCentre})
        ->runAction(bobForever(0.1f, 50));
    stage.add(makeHeroSkeleton(SheepKind::Wizard), {.at = screenCentre})->setAnimation("walk", true);
    const auto playOn = [&] {
        for (int frame = 0; frame < 60; ++frame) {
            game.step();
            game.draw();
        }
    };

    // The first round may allocate, as whatever is set up on first use or grows to its working
    // size does so here, before the count is taken.
    playOn();
    const std::optional<long> before = allocationCount();
    playOn();
    EXPECT_EQ(allocationCount(), before);
}

} // namespace
} // namespace flockbash
