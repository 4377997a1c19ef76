#pragma once

#include "core/Heroes.h"

namespace flockbash {

/// The hero on the road, with its shadow, and the poses that a run takes it through.
class RunHero {
public:
    /// Where it runs, on the road.
    static constexpr Vec2 place{110, 43};

    explicit RunHero(Node& road) : road_(road) {}

    /// A hero of that kind walks in from the left, in place of the one there was.
    void enter(SheepKind kind);

    // Each of these ends a cheer or a meal.
    void walk();
    void stand();
    void eat();

    /// Jumps for joy for half a second and walks on, unless it is cheering or eating already.
    void cheer();
    /// The time is up: it starts back, and then walks on or stands.
    void startle(bool isMoving);
    /// Moves its legs to suit `speed`, unless it is cheering or eating.
    void keepPace(float speed);

private:
    void setSkeletonAnimation(std::string_view name, float timeScale);

    Node& road_;
    Skeleton* heroSkeleton_ = nullptr;
    Node* shadow_ = nullptr;
    bool isBusy_ = false;
};

} // namespace flockbash
