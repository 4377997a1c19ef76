/*
 * Checks the two gauges: how a value and its recent damage are split over the two tiers of a
 * meter, and how the attack gauge fills up over time. The meter, badge and tint rules are plain
 * functions compared with tables. The filling needs a running game, whose clock, callbacks and
 * recorded events are compared with each row.
 */
#include "common/AttackGauge.h"
#include "common/Effects.h"
#include "common/Meter.h"
#include "support/Game.h"

namespace flockbash {
namespace {

TEST(MeterReading, ShowsTwoTiersWithTheDamageAtTheTopOfTheFill) {
    using namespace color;
    const struct {
        // A tier holds 200 points, so 250 fills the lower one and a quarter of the upper. Damage
        // of 80 reaches from 250 down to 170: 25 percent of the upper tier and 15 of the lower.
        int value, damage;
        Color lowerTint;
        std::array<float, 2> fill, red;
        /// Of the lower tier's red when it has any, else of the upper tier's.
        float redMidpoint;
    } rows[] = {
        {150, 40, barGreen, {75, 0}, {20, 0}, 0.65f},    {200, 2, barGreen, {100, 0}, {1, 0}, 0.995f},
        {201, 0, barGreen, {100, 0.5f}, {0, 0}, 0.005f}, {250, 80, barGreen, {100, 25}, {15, 25}, 1},
        {400, 40, barGreen, {100, 100}, {0, 20}, 0.9f},  {401, 3, barBlue, {100, 0.5f}, {1, 0.5f}, 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.value);
        const auto [lower, upper] = readMeter(row.value, row.damage).tiers;
        EXPECT_EQ(lower.tint, row.lowerTint);
        // Above 400 the colours move on by one tier, and 401 is drawn with the same fill as 201.
        EXPECT_EQ(upper.tint, row.value > 400 ? barOrange : barBlue);
        EXPECT_EQ((std::array{lower.percentage, upper.percentage}), row.fill);
        EXPECT_EQ((std::array{lower.damagePercentage, upper.damagePercentage}), row.red);
        EXPECT_FLOAT_EQ((row.red[0] > 0 ? lower : upper).damageMidpoint, row.redMidpoint);
    }
}

TEST(GaugeRules, BadgesAndBarTints) {
    // The lower bound belongs to the new badge, as 24 and 25 show, and from 400 on it stays at 9.
    for (const auto& [points, badge] :
         {std::pair{24, 0}, {25, 1}, {49, 1}, {50, 2}, {99, 2}, {399, 8}, {400, 9}, {2000, 9}})
        EXPECT_EQ(badgeIndex(points), badge) << points;
    const Color tints[] = {{255, 255, 255}, {255, 128, 128}, {255, 1, 1}, {155, 0, 0},
                           {55, 0, 0},      {211, 0, 0},     {111, 0, 0}};
    for (int bar = 0; const Color tint : tints)
        EXPECT_EQ(gaugeBarTint(bar++), tint);
}

TEST(GaugeFill, SlowsWithEveryStepAndPraisesEverySecondOne) {
    const struct {
        int from, total;
        double seconds;
        // One step for each multiple of 25 reached: from 60 to 100 these are 75 and 100. Later
        // steps take longer, so 200 to 400 needs about twice the time of 0 to 202 for the same
        // eight.
        int steps, praises;
    } rows[] = {{0, 25, 0.2, 1, 1},
                {0, 202, 3.048, 8, 5},
                {60, 100, 0.53, 2, 1},
                {200, 400, 6.2, 8, 4},
                {400, 450, 2.05, 2, 1}};
    Game game;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.total);
        Node& layer = game.openBlank();
        loadEffectSheet();
        // Clears what was recorded during the setup, so that the effects counted below come from
        // the filling alone.
        game.forgetEvents();
        int steps = 0;
        bool isFilled = false;
        AttackGauge& gauge = *layer.add(std::make_shared<AttackGauge>(
            AttackGauge::Options{.onStep = [&] { ++steps; }, .onFilled = [&] { isFilled = true; }}));

        const double start = game.time();
        gauge.makeAttackBar(row.from, row.total);
        // The limit of ten seconds turns a gauge that never finishes into a failure instead of an
        // endless wait.
        ASSERT_TRUE(game.waitUntil([&] { return isFilled; }, 10));
        EXPECT_NEAR(game.time() - start, row.seconds, 0.04);
        EXPECT_EQ(gauge.face.points(), row.total);
        EXPECT_EQ(steps, row.steps);
        EXPECT_EQ(game.count({"effect"}), row.praises);
    }
}

} // namespace
} // namespace flockbash
