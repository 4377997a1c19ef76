#include "run/RunHero.h"

#include "platform/actions/Actions.h"
#include "platform/scene/Sprite.h"

namespace flockbash {

namespace {

constexpr float walkingPace = 1.5f;

} // namespace

void RunHero::enter(SheepKind kind) {
    if (heroSkeleton_) {
        heroSkeleton_->removeFromParent();
        shadow_->removeFromParent();
    }
    constexpr Vec2 wings{-200, place.y};
    heroSkeleton_ = road_.add(makeHeroSkeleton(kind, 0.8f), {.at = wings, .z = 2});
    setSkeletonAnimation("walk", 2);
    heroSkeleton_->runAction(sequence(moveTo(1, place), call([this] { stand(); })));
    shadow_ = road_.add(Sprite::fromFile("shadow.png"), {.at = wings, .scale = 0.6f, .z = 1});
    shadow_->runAction(moveTo(1, place));
}

void RunHero::walk() { setSkeletonAnimation("walk", walkingPace); }

void RunHero::stand() { setSkeletonAnimation("stand", 1); }

void RunHero::eat() {
    setSkeletonAnimation("eat", 1);
    isBusy_ = true;
}

void RunHero::cheer() {
    if (isBusy_)
        return;
    setSkeletonAnimation("lv up", 1.2f);
    isBusy_ = true;
    heroSkeleton_->runAction(after(0.5f, [this] { walk(); }));
}

void RunHero::startle(bool isMoving) {
    heroSkeleton_->setTimeScale(1);
    heroSkeleton_->setAnimation("reverse", false);
    heroSkeleton_->queueAnimation(isMoving ? "walk" : "stand", true);
}

void RunHero::keepPace(float speed) {
    if (!isBusy_)
        heroSkeleton_->setTimeScale(walkingPace + speed * 0.1f);
}

void RunHero::setSkeletonAnimation(std::string_view name, float timeScale) {
    heroSkeleton_->stopAllActions();
    heroSkeleton_->setAnimation(name, true);
    heroSkeleton_->setTimeScale(timeScale);
    isBusy_ = false;
}

} // namespace flockbash
