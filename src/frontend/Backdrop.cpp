// The life on the main menu's farm: wandering heroes, clouds and chimney smoke.

#include "frontend/FriendSprite.h"
#include "frontend/MainScene.h"
#include "platform/Format.h"
#include "platform/Random.h"
#include "platform/actions/Actions.h"

namespace flockbash {

namespace {

// From 800 up to 1299.
int cloudHeight() { return 800 + randomBelow(500); }

/// Out of sight, to the left of the backdrop.
Vec2 cloudEntrance() { return {-300 - randomBelow(300), cloudHeight()}; }

} // namespace

void MainScene::addBackdrop() {
    backSprite = add(Sprite::fromFile(backdropPicture), {.at = {0, backdropY}, .anchor = anchor::bottomLeft});
    // The second copy starts where the first ends and is its child, so moving backSprite moves
    // both, along with the clouds, smoke, shadows and heroes added to it.
    backSprite->add(Sprite::fromFile(backdropPicture),
                    {.at = {backSprite->width(), 0}, .anchor = anchor::bottomLeft});
    clouds = backSprite->add(Node::create(), {.name = "cloud"});
    smoke = backSprite->add(Node::create(), {.name = "smog"});
    shadowBatch = backSprite->add(Node::create(), 1);
}

void MainScene::makeSheep(SheepKind kind) {
    // One hero of each kind at most; asking again for a kind that is already there does nothing.
    if (std::ranges::find(paradeSprites, kind, &FriendSprite::paradeKind) != paradeSprites.end())
        return;
    // Above the shadows, until its first step sorts it among the others.
    const auto z = static_cast<int>(backSprite->height());
    paradeSprites.push_back(backSprite->add(std::make_shared<FriendSprite>(kind, *shadowBatch), z));
}

FriendSprite* MainScene::sheepAt(Vec2 screenPoint) const {
    for (FriendSprite* sheep : paradeSprites) {
        // Touch boxes are in the backdrop's coordinates, so the backdrop's own position is taken
        // off the screen point first.
        if (sheep->touchBox().contains(screenPoint - backSprite->position()))
            return sheep;
    }
    return nullptr;
}

void MainScene::update(float seconds) {
    for (int index = 0; auto* sheep : paradeSprites)
        sheep->wander(seconds, index++);
}

// The three scattered clouds fill the sky at the start and have no successors. The last one, given
// an entrance, begins the endless chain.
void MainScene::startClouds() {
    for (int scattered = 0; scattered < 3; ++scattered)
        makeCloud();
    makeCloud(cloudEntrance());
}

void MainScene::makeCloud(std::optional<Vec2> point) {
    Node* cloud = clouds->add(Sprite::fromFrame(formatted("img_cloud%d.png", randomBelow(3))));
    cloud->setPosition(point ? *point : Vec2{randomBelow(1200), cloudHeight()});
    // 3000 points in 80 seconds is 37.5 a second, so the next cloud of the chain, 8 seconds later,
    // enters when this one is 300 points on. About ten of the chain exist at a time.
    cloud->runAction(sequence(moveBy(80, {3000, 0}), removeSelf()));
    if (point)
        runAction(after(8, [this, next = cloudEntrance()] { makeCloud(next); }));
}

void MainScene::makeSmog() {
    // Must be static: puff() keeps a span of this array in a delayed callback that runs long after
    // this method has returned.
    static constexpr std::array factoryChimneys{Vec2{733, 780}, Vec2{683, 820}};
    puff(factoryChimneys, color::grey);
}

void MainScene::makeWhiteSmog() {
    static constexpr std::array guestHouseChimney{Vec2{1700, 690}};
    puff(guestHouseChimney, color::white);
}

// Releases one puff and schedules the next, without end. Each call from outside starts a further
// chain, so calling makeSmog() twice would double the smoke.
void MainScene::puff(std::span<const Vec2> chimneys, Color tint) {
    auto picture = Sprite::fromFrame(formatted("img_smog%d.png", randomBelow(2)));
    const int chimney = chimneys.size() > 1 ? randomBelow(static_cast<int>(chimneys.size())) : 0;
    // Drifts sideways by -10 to 9 points while it climbs 150.
    const Vec2 rise{randomBelow(20) - 10, 150};
    smoke->add(picture, {.at = chimneys[static_cast<std::size_t>(chimney)],
                         .anchor = anchor::bottom,
                         .scale = 0,
                         .tint = tint});
    picture->runAction(scaleTo(0.3f, 1, Ease::BackOut));
    picture->runAction(sequence(together(fadeOut(3), moveBy(3, rise)), removeSelf()));

    // Between 0.8 and 1.8 seconds. A puff takes 3 seconds to fade, so several are in the air
    // together.
    const float rest = 0.8f + 0.2f * static_cast<float>(randomBelow(6));
    runAction(after(rest, [this, chimneys, tint] { puff(chimneys, tint); }));
}

} // namespace flockbash
