/*
 * Keeps a set of sheep whose movement comes from a Box2D world and whose pictures are nodes on the
 * caller's layer. add gives a sheep its picture, body and list entry, and step copies the bodies'
 * places onto the pictures. remove takes body and entry away first, so a picture can outlive them
 * while its farewell plays. Physics counts in metres and the layer in points, so lengths are
 * converted where the two meet.
 */
#include "common/Pile.h"

#include "common/Motions.h"
#include "core/QueryCallback.h"

#include <box2d/box2d.h>

namespace flockbash {

namespace {

// At this scale the pen, 614 points wide, measures about 19 metres, and a sheep of 100 points
// about 3.
constexpr float pointsPerMetre = 32;
constexpr float degreesPerRadian = 57.29578f;
constexpr Vec2 pipeMouth{130, 400};

b2Vec2 toMetres(Vec2 point) { return {point.x / pointsPerMetre, point.y / pointsPerMetre}; }

} // namespace

// Needs a living body, so it must not be called on a sheep that remove has taken out.
Vec2 Sheep::bodyPosition() const {
    return Vec2{body_->GetPosition().x, body_->GetPosition().y} * pointsPerMetre;
}

Pile::Pile(Node& layer)
    : layer_(layer),
      floorGlow_(
          layer.add(NineSlice::create("select.png", {614, 342}),
                    {.at = {0, 125}, .anchor = anchor::bottomLeft, .opacity = 0, .z = 2, .name = "light"})),
      pipe_(layer.add(Sprite::fromFrame("img_factory_pipe.png"), {.at = {-48.4f, 400},
                                                                  .anchor = anchor::top,
                                                                  .scale = 0.8f,
                                                                  .rotation = -90,
                                                                  .z = 2,
                                                                  .name = "pipe"})) {
    initPhysics();
}

// Defined here because the header only declares b2World, and unique_ptr needs the complete type to
// delete it.
Pile::~Pile() = default;

void Pile::initPhysics() {
    world_ = std::make_unique<b2World>(b2Vec2{0, -10});
    // A default definition makes a static body, so the walls stay put whatever hits them.
    const b2BodyDef fixed;
    b2Body* pen = world_->CreateBody(&fixed);
    constexpr std::pair<Vec2, Vec2> edges[] = {
        {{0, 1024}, {0, 0}},     // left wall
        {{614, 1024}, {614, 0}}, // right wall
        {{0, 472}, {614, 472}},  // lid
        {{0, 110}, {614, 110}},  // floor
        {{0, 340}, {80, 350}},   // the pipe's underside
        {{80, 350}, {100, 472}}, // the pipe's mouth
        {{0, 0}, {614, 0}},      // the ground, should a crowd ever squeeze a sheep through the floor
    };
    for (const auto& [from, to] : edges) {
        b2EdgeShape edge;
        edge.SetTwoSided(toMetres(from), toMetres(to));
        pen->CreateFixture(&edge, 0);
    }
}

Sheep& Pile::add(const Newcomer& newcomer) {
    // Ends a squeeze still in progress, so that sheep arriving in quick succession do not leave
    // several actions scaling the pipe.
    pipe_->stopAllActions();
    pipe_->runAction(sequence(scaleTo(0, {0.8f, 0.7f}), scaleTo(0.5f, 0.8f, Ease::ElasticOut)));

    Sheep& sheep = *layer_.add(
        std::make_shared<Sheep>(newcomer.color > SheepColor::Damage ? numberText(newcomer.number) : ""),
        {.at = newcomer.shownAt, .scale = 0.7f, .z = 1, .tag = tagCounter_++});
    sheep.color = newcomer.color;
    sheep.number = newcomer.number;
    convertSheepColor(sheep, sheep.color);
    sheep.runAction(scaleTo(0.5f, newcomer.diameter / 100, Ease::ElasticOut));

    b2BodyDef body;
    body.type = b2_dynamicBody;
    body.position = toMetres(newcomer.droppedAt.value_or(pipeMouth));
    body.fixedRotation = newcomer.droppedAt.has_value();
    b2CircleShape circle;
    // The body must match the picture's scale above: a diameter of 120 gives scale 1.2 and a
    // radius of 60 points, or 1.875 metres.
    circle.m_radius = newcomer.diameter / 2 / pointsPerMetre;
    b2FixtureDef wool;
    wool.shape = &circle;
    wool.density = 10;
    wool.friction = 0.1f;
    wool.restitution = 0.6f;
    sheep.body_ = world_->CreateBody(&body);
    sheep.body_->CreateFixture(&wool);
    // A sheep with a drop point gets no push, so it starts to fall straight down.
    if (!newcomer.droppedAt)
        sheep.body_->ApplyForceToCenter({newcomer.push.x, newcomer.push.y}, true);

    sheep_.push_back(&sheep);
    return sheep;
}

void Pile::remove(Sheep& sheep, ActionPtr farewell) {
    if (!sheep.isInPile())
        return;
    // Box2D does not allow a body to be destroyed during a world step, so remove must not be
    // called from a contact callback.
    world_->DestroyBody(sheep.body_);
    sheep.body_ = nullptr;
    // With its entry gone, step, find and pick no longer reach this sheep, even while its picture
    // is still fading.
    std::erase(sheep_, &sheep);
    if (farewell)
        sheep.runAction(sequence(std::move(farewell), removeSelf()));
    else
        sheep.removeFromParent();
}

void Pile::clear() {
    // remove shortens the list itself, so the loop takes the front one until none is left instead
    // of iterating.
    while (!sheep_.empty())
        remove(*sheep_.front());
    // Tags are unique only between two clears; one kept from before may name a different sheep
    // afterwards.
    tagCounter_ = 0;
}

void Pile::step(float seconds) {
    constexpr int velocityIterations = 8;
    constexpr int positionIterations = 1;
    world_->Step(2 * seconds, velocityIterations, positionIterations);
    for (Sheep* sheep : sheep_) {
        sheep->setPosition(sheep->bodyPosition());
        sheep->setRotation(sheep->body_->GetAngle() * degreesPerRadian);
    }
}

Sheep* Pile::find(int tag) const {
    const auto found = std::ranges::find(sheep_, tag, &Sheep::tag);
    return found == sheep_.end() ? nullptr : *found;
}

Sheep* Pile::pick(Vec2 point) {
    const b2Vec2 reach{0.001f, 0.001f};
    QueryCallback query(toMetres(point));
    // The query takes a box, so the point is widened to one of 0.002 metres, far less than a point
    // on the screen.
    world_->QueryAABB(&query, {query.point - reach, query.point + reach});
    if (!query.fixture)
        return nullptr;
    b2Body* body = query.fixture->GetBody();
    body->SetAwake(true);
    // add and remove change a sheep's body and its list entry together, which this lookup relies
    // on.
    return *std::ranges::find(sheep_, body, &Sheep::body_);
}

void Pile::flashFloor(SheepColor color) {
    floorGlow_->setTint(shadesOf(color).wool);
    floorGlow_->runAction(sequence(fadeIn(0), fadeOut(0.3f)));
}

} // namespace flockbash
