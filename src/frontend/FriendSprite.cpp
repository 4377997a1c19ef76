/*
 * Lets a hero stroll about the menu's farm with a shadow under it. Each wander() call picks a new
 * state if the timer has run out, takes one stride, and sorts the hero among the others by its
 * height on the screen. The timer is shared: the skeleton's callbacks set it to 0 to end a state
 * early. The shadow lives in a separate node so that it can be drawn beneath all heroes, and is
 * moved by hand in walkTo().
 */
#include "frontend/FriendSprite.h"

#include "platform/Random.h"
#include "platform/scene/Sprite.h"

#include <array>

namespace flockbash {

FriendSprite::FriendSprite(SheepKind kind, Node& shadowBatch)
    : paradeKind(kind), flying(kind == SheepKind::Balloon || kind == SheepKind::Angel),
      skeleton(add(makeHeroSkeleton(kind, 0.8f), 1)),
      shadow(shadowBatch.add(Sprite::fromFile("shadow.png"))) {
    // A change of animation ends the state too, so only a state that keeps the animation lasts its time.
    skeleton->onEnd = [this] { stateTimer = 0; };
    // A reaction is started as a loop, so its first completed round has to end it here.
    skeleton->onComplete = [this] {
        if (paradeState == ParadeState::Reacting)
            stateTimer = 0;
    };

    const WanderArea area = wanderArea(flying);
    setPosition(Vec2{area.xMin, area.yMin} + Vec2{randomBelow(static_cast<int>(area.xMax - area.xMin)),
                                                  randomBelow(static_cast<int>(area.yMax - area.yMin))});
    skeleton->setAnimation("stand", true);
    // A flyer's shadow stays on the ground line, at the bottom of its area, however high it
    // hovers.
    shadow->setPosition({x(), flying ? area.yMin : y()});
    constexpr float shadowPictureWidth = 169;
    // Makes the shadow 0.55 times as wide as the figure: a figure 169 wide gives a scale of 0.55.
    shadow->setScale(skeleton->localBox().size.width / shadowPictureWidth * 0.55f);
}

void FriendSprite::wander(float seconds, int index) {
    if (stateTimer <= 0)
        chooseState();
    const Stride next = strideOn({position(), paradeState}, wanderArea(flying), seconds);
    enter(next.state);
    walkTo(next.position);
    stateTimer -= seconds;
    setZOrder(paradeZOrder(y(), flying, index));
}

void FriendSprite::react() {
    constexpr std::array reactions{"lv up", "eat", "reverse"};
    skeleton->setAnimation(reactions.at(static_cast<std::size_t>(randomBelow(std::ssize(reactions)))), true);
    // Set directly, since enter() would replace the reaction's animation with "stand".
    paradeState = ParadeState::Reacting;
    // Must come after setAnimation(): the change ends the old animation, and onEnd sets the timer
    // to 0. Five seconds is the upper limit, as onComplete may end the reaction sooner.
    stateTimer = 5;
}

Rect FriendSprite::touchBox() const {
    const Size figure = skeleton->localBox().size;
    // The hero's position is the middle of its feet, so the box reaches half a width to each side
    // and upwards from there.
    return {{x() - figure.width / 2, y()}, figure};
}

void FriendSprite::chooseState() {
    stateTimer = 2 + 0.2f * static_cast<float>(randomBelow(10));
    enter(static_cast<ParadeState>(randomBelow(wanderingStateCount)));
}

void FriendSprite::enter(ParadeState state) {
    if (state == paradeState)
        return;
    if (isWalking(state))
        skeleton->setScaleX(headingOf(state).x);
    // Turning from one walk to another only flips the figure, and the walk cycle runs on without a
    // restart.
    if (!isWalking(state) || !isWalking(paradeState))
        skeleton->setAnimation(isWalking(state) ? "walk" : "stand", true);
    paradeState = state;
}

void FriendSprite::walkTo(Vec2 target) {
    shadow->setX(target.x);
    if (!flying)
        shadow->setY(target.y);
    else if (target.y != y())
        shadow->setOpacity(flyerShadowOpacity(target.y));
    setPosition(target);
}

} // namespace flockbash
