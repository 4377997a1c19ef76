#pragma once

#include "core/Heroes.h"

namespace flockbash {

/// The hero on the road, with its shadow, and the poses that a run takes it through.
class RunHero {
public:
    /// Where it runs, on the road.
    static constexpr Vec2 place{110, 43};

    explicit RunHero(Node& road) : roadNode(road) {}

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
    /// Marks a hero who is cheering or eating. The eye cannot tell it from 255.
    static constexpr int busyOpacity = 254;

    bool isBusy() const { return heroSkeleton->opacity() == busyOpacity; }
    /// Drops whatever it was doing for another animation.
    void takeUp(std::string_view animation, float timeScale, int opacity = 255);

    Node& roadNode;
    Skeleton* heroSkeleton = nullptr;
    Node* shadow = nullptr;
};

/// Loops an animation, at `timeScale` times its own pace.
void setSkeletonAnimation(Skeleton& skeleton, std::string_view name, float timeScale);

} // namespace flockbash
