/*
 * Shows the hero on the road as a skeleton with a shadow and switches its animations. `enter` has
 * to come first, since the other methods act on the skeleton it makes.
 */
#include "run/RunHero.h"

#include "platform/actions/Actions.h"
#include "platform/scene/Sprite.h"

namespace flockbash {

namespace {

constexpr float walkingPace = 1.5f;

} // namespace

void RunHero::enter(SheepKind kind) {
    if (heroSkeleton) {
        heroSkeleton->removeFromParent();
        shadow->removeFromParent();
    }
    constexpr Vec2 wings{-200, place.y};
    heroSkeleton = roadNode.add(makeHeroSkeleton(kind, 0.8f), {.at = wings, .z = 2});
    takeUp("walk", 2);
    // The slide starts after takeUp, which would otherwise stop it along with the skeleton's other
    // actions.
    heroSkeleton->runAction(sequence(moveTo(1, place), call([this] { stand(); })));
    shadow = roadNode.add(Sprite::fromFile("shadow.png"), {.at = wings, .scale = 0.6f, .z = 1});
    shadow->runAction(moveTo(1, place));
}

void RunHero::walk() { takeUp("walk", walkingPace); }

void RunHero::stand() { takeUp("stand", 1); }

void RunHero::eat() { takeUp("eat", 1, busyOpacity); }

void RunHero::cheer() {
    if (isBusy())
        return;
    takeUp("lv up", 1.2f, busyOpacity);
    // Any pose taken up within the half second cancels this return to walking, so it cannot break
    // in on a later one.
    heroSkeleton->runAction(after(0.5f, [this] { walk(); }));
}

void RunHero::startle(bool isMoving) {
    heroSkeleton->setTimeScale(1);
    heroSkeleton->setAnimation("reverse", false);
    // The startled move plays once and the queued animation then loops.
    heroSkeleton->queueAnimation(isMoving ? "walk" : "stand", true);
}

void RunHero::keepPace(float speed) {
    if (!isBusy())
        heroSkeleton->setTimeScale(walkingPace + speed * 0.1f);
}

void RunHero::takeUp(std::string_view animation, float timeScale, int opacity) {
    heroSkeleton->stopAllActions();
    heroSkeleton->setOpacity(opacity);
    setSkeletonAnimation(*heroSkeleton, animation, timeScale);
}

void setSkeletonAnimation(Skeleton& skeleton, std::string_view name, float timeScale) {
    skeleton.setAnimation(name, true);
    skeleton.setTimeScale(timeScale);
}

} // namespace flockbash
