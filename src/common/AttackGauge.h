#pragma once

#include "common/Half.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/scene/ProgressTimer.h"

namespace flockbash {

/// The combo badge, 0 to 9, for a number of points.
int badgeIndex(int points);
Color gaugeBarTint(int barIndex);
/// How long one point takes to fill within the gauge's `step`th 25 points, counted from 0.
float secondsPerPoint(int step);

/// Stacked bars of 200 points under a badge of praise.
class GaugeFace {
public:
    /// Adds the glow "light", the badge "img", the trough and the bars' holder "bar" to `parent`, at the
    /// z-orders from `z` up.
    GaugeFace(Node& parent, int z);

    Sprite* const light;
    Sprite* const badge;

    /// Redraws bars and badge at `points`, without animation.
    void show(int points);
    void removeBars();
    /// What the bars show; none when there are no bars.
    std::optional<int> points() const;

private:
    friend class AttackGauge;

    ProgressTimer& addBar(float percentage);
    void showBadge(int points);

    Node* holder_;
    std::vector<ProgressTimer*> bars_;
};

/// The node "attackBar": the gauge that fills while a side charges, over a shade that dims the half.
/// It starts hidden; put it at (307, 200) of its half.
class AttackGauge : public Node {
public:
    static constexpr int stepPoints = 25;
    static constexpr int barPoints = 200;
    static constexpr Vec2 home{307, 200};

    struct Options {
        /// Colours the spark.
        Half half = Half::Bottom;
        /// A fill that stays within one step sweeps the spark in from the bar's start, and earns that
        /// step's praise only by filling all of it.
        bool sweepsShortFills = false;
        /// Called at each new step of 25 points.
        std::function<void()> onStep{};
        /// Called when a fill has reached its total.
        std::function<void()> onFilled{};
    };

    explicit AttackGauge(Options options);

    Node* const gaugeShade;
    GaugeFace face;
    /// The spark that rides on the end of the fill.
    ParticleSystem* const barStar;

    /// Redraws the gauge at `from` and fills it up to `total`, in place of any fill under way.
    void makeAttackBar(int from, int total);
    /// The same, from what the gauge shows now.
    void fillOnTo(int total);
    /// Redraws it at `points` and leaves it there.
    void showStill(int points);
    /// The points shown while the gauge is visible; none while it is hidden.
    std::optional<int> chargingPoints() const;

    /// The glitter around the badge, in the child "star".
    void addSparkle();
    void removeSparkle();

private:
    void makeAttackBar2(int total);
    void makeAttackBar3(int from, int total);
    void setAttackSprite(int step);

    Options options_;
    Node* star_;
};

} // namespace flockbash
