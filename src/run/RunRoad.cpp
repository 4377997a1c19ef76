/*
 * Makes the hero seem to run by leaving it in place and sliding the rest of the road to the left.
 * rewind() sets the close-up and empties the queues, layOut() fills them, and scroll() may run
 * only after that, since it reads the front of the figure queue. The backdrop wraps round, two
 * houses take turns, and onlookers and returning coins go from the front of their queue to the
 * back. The queues hold plain pointers to children of humanNode and goldNode, so a child and its
 * entry have to go together.
 */
#include "run/RunRoad.h"

#include "common/Motions.h"
#include "platform/Random.h"
#include "platform/particles/ParticleSystem.h"
#include "run/Rules.h"

namespace flockbash {

namespace {

// The second copy of the backdrop hangs this far to the right of the first, and scroll() wraps at
// the same distance. If the two differed, the picture would jump at each wrap.
constexpr float backdropWidth = 1228;
/// An onlooker this far out of sight goes to the back of the line.
constexpr float recycleX = -200;
// Measured on the road, like RunHero::place, whose x is 110: a coin counts as reached 40 points
// ahead of that.
constexpr float pickUpX = 150;
/// From one row of coins to the next.
constexpr float coinInterval = 25000;

/// Where a check point's house stands before the road has moved.
float houseX(int checkPoint) {
    // Only a check point that is in the table has a house, so callers must keep within
    // run::checkPointCount.
    return static_cast<float>(run::checkPointTable.at(checkPoint)) * run::pointsPerMetre + 180;
}

// From 50 to 199 points.
float randomFigureGap() { return static_cast<float>(50 + randomBelow(150)); }

/// Onlookers start a moment apart, so that they do not move in step.
void startPastime(Skeleton& figure) {
    constexpr std::array pastimes{"lv up", "stand", "eat"};
    const char* pastime = pastimes[randomBelow(pastimes.size())];
    // From 0 to 0.45 seconds, in steps of 0.05.
    const float wait = static_cast<float>(randomBelow(10)) * 0.05f;
    figure.runAction(after(wait, [&figure, pastime] { setSkeletonAnimation(figure, pastime, 1); }));
}

// The queue must not be empty. The others keep their order, which is what keeps the queue in road
// order.
void sendFrontToBack(auto& queue) { std::rotate(queue.begin(), queue.begin() + 1, queue.end()); }

} // namespace

// The scales are absolute, so whatever runs this ends up at about 0.8, whatever scale it had
// before.
ActionPtr breatheForever() { return forever(sequence(scaleTo(0.3f, {0.8f, 0.79f}), scaleTo(0.3f, 0.8f))); }

RunRoad::RunRoad()
    : roadBack(add(Sprite::fromFile("img_back.jpg"), {.anchor = anchor::bottomLeft})),
      secondBack(roadBack->add(Sprite::fromFile("img_back.jpg"),
                               {.at = {backdropWidth, 0}, .anchor = anchor::bottomLeft, .name = "back"})),
      startHouse(add(Sprite::fromFrame("house_run.png"), {.anchor = anchor::bottom, .scale = 1.2f, .z = 1})),
      humanNode(add(Node::create(), {.z = 1, .name = "humanNode"})),
      goldNode(add(Node::create(), {.z = 2, .name = "goldNode"})), checkPointHouses{addHouse(), addHouse()} {
    // Gives the nodes above their first positions, so it has to wait until all of them exist.
    rewind();
}

RunRoad::House RunRoad::addHouse() {
    Node* node = add(Node::create(), {.z = 1, .visible = false});
    node->add(Sprite::fromFile("shadow.png"), {.at = {20, 0}, .name = "shadow"})->setScale({0.8f, 0.5f});
    // Has no picture until placeHouse() picks one. The breathing takes it from this scale to 0.8
    // in its first 0.3 seconds.
    Sprite* face = node->add(Sprite::create(), {.anchor = anchor::bottom, .scale = 0.7f, .name = "img"});
    face->runAction(breatheForever());
    return {node, face,
            node->add(Sprite::fromFrame("img_hay.png"),
                      {.at = {0, -20}, .anchor = anchor::bottomLeft, .name = "hay"})};
}

// `scrolled` is how far the road has already moved; without it a house placed in mid-run would
// stand too far ahead. The hay is made opaque again because restAt() fades it out.
void RunRoad::placeHouse(int checkPoint, float scrolled) {
    constexpr std::array faces{"img_face_store.png", "img_face_post.png", "img_face_guest.png",
                               "img_face_factory.png", "img_face_merchant.png"};
    const House& house = houseOf(checkPoint);
    house.node->setPosition({houseX(checkPoint) - scrolled, 70});
    house.node->setVisible(true);
    // The five faces come round again: check point 5 has the same one as check point 0.
    house.face->setFrame(faces[checkPoint % faces.size()]);
    house.hay->setOpacity(255);
}

void RunRoad::layOut() {
    // Undoes the close-up of rewind(): scale 1.2 goes to 1, and x goes from 170 to 0. The move is
    // relative, so rewind() must have come before.
    runAction(together(scaleTo(2, 1), moveBy(2, {-170, 0})));
    placeHouse(0, 0);
    placeHouse(1, 0);

    float x = 500;
    for (int figure = 0; figure < 20; ++figure) {
        const SheepKind kind = kindAt(randomBelow(heroCount));
        x += randomFigureGap();
        figureQueue.push_back(humanNode->add(makeHeroSkeleton(kind, 0.55f), {.at = {x, 130}}));
        startPastime(*figureQueue.back());
    }
    // The coins stand at 1500, 1600 and so on up to 2400, in the order that pickUpCoin() relies
    // on.
    for (int coin = 0; coin < 10; ++coin) {
        coinQueue.push_back(goldNode->add(Sprite::fromFrame("img_gold.png"),
                                          {.at = {1500 + 100 * coin, 50}, .anchor = anchor::bottomLeft}));
    }
}

void RunRoad::rewind() {
    setPosition({170, 557});
    setScale(1.2f);
    scrollX = screenSize.width;
    roadBack->setPosition({-scrollX, -200});
    startHouse->setPosition({110, 110});
    for (Node* back : {roadBack, secondBack})
        back->setTint(color::white);
    for (Node* holder : {humanNode, goldNode}) {
        holder->setX(0);
        holder->removeAllChildren();
    }
    // The figures and coins have just been removed from their holders, so these pointers must not
    // outlive them.
    figureQueue.clear();
    coinQueue.clear();
}

void RunRoad::scroll(float step, float distance) {
    // Going from 1220 by a step of 20 gives 12. The first copy then stands where the second would
    // have been, so the wrap does not show.
    scrollX = std::fmod(scrollX + step, backdropWidth);
    roadBack->setX(-scrollX);
    const int grey = run::daylight(distance);
    for (Node* back : {roadBack, secondBack})
        back->setTint({grey, grey, grey});

    for (Node* node : {startHouse, houseOf(0).node, houseOf(1).node, humanNode, goldNode})
        node->setX(node->x() - step);
    // Positions in the queue are relative to humanNode, so its own x is added. One onlooker at
    // most is moved per call; gaps are at least 50, so small steps never leave a second one
    // waiting.
    if (humanNode->x() + figureQueue.front()->x() <= recycleX)
        recycleFigure();
}

void RunRoad::recycleFigure() {
    Skeleton& figure = *figureQueue.front();
    // Has to read the last figure before the queue turns, since afterwards the last one is this
    // figure itself.
    figure.setX(figureQueue.back()->x() + randomFigureGap());
    sendFrontToBack(figureQueue);
    // Replaces the old pastime at once, as the new one may start only after a short wait.
    figure.setAnimation("stand", true);
    startPastime(figure);
}

// Takes one coin at most per call. The first, at 1500, is reached when goldNode has moved 1350 to
// the left.
bool RunRoad::pickUpCoin(bool comesAgain) {
    if (coinQueue.empty() || goldNode->x() + coinQueue.front()->x() > pickUpX)
        return false;
    Node& coin = *coinQueue.front();
    sendFrontToBack(coinQueue);
    if (comesAgain) {
        // The row is 900 long, far less than the interval, so a coin put back lands behind all the
        // others: the one from 1500 goes to 26500, past the last at 2400.
        coin.setX(coin.x() + coinInterval);
    } else {
        coin.removeFromParent();
        // The coin was sent to the back above, so this drops its own entry. `coin` must not be
        // used after this.
        coinQueue.pop_back();
    }
    return true;
}

void RunRoad::restAt(int checkPoint, std::function<void()> onDone) {
    const House& house = houseOf(checkPoint);
    house.face->runAction(sequence(hop(0.5f, 80), hop(0.25f, 40)));
    // One second of fading and two of waiting make the three seconds. The callback hangs on the
    // hay's action, so it depends on that action running to its end.
    house.hay->runAction(sequence(fadeOut(1), after(2, std::move(onDone))));
}

// At check point 1, house 0 becomes house 2, as both have the same remainder by 2. The road's
// progress is worked out from how far the old house has moved from its starting place, so houses
// must go on scrolling even when out of sight. Nothing moves at check point 0, which has no house
// behind it, nor at the last, which has none ahead.
void RunRoad::leave(int checkPoint) {
    const int behind = checkPoint - 1;
    const int ahead = checkPoint + 1;
    if (behind >= 0 && ahead < run::checkPointCount)
        placeHouse(ahead, std::trunc(houseX(behind) - houseOf(behind).node->x()));
}

void RunRoad::hideHouses() {
    for (const House& house : checkPointHouses)
        house.node->setVisible(false);
}

void RunRoad::lightBooster() {
    const auto addFire = [this](std::string_view name, int particles, int z) {
        Emitter& fire = add(ParticleSystem::create(ParticleSystem::Preset::Fire, "fire.png"),
                            {.at = RunHero::place + Vec2{0, 20}, .z = z, .name = name})
                            ->emitter;
        fire.totalParticles = particles;
        fire.life = 0.7f;
        fire.isGrouped = true;
    };
    // Most of it burns behind the hero.
    addFire("fire1", 100, 1);
    addFire("fire2", 20, 3);
}

// The names must match those in lightBooster(), which keeps no pointer to the fires.
void RunRoad::putOutBooster() {
    removeChildByName("fire1");
    removeChildByName("fire2");
}

} // namespace flockbash
