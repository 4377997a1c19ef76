/*
 * Builds the short-lived sprites and particle systems that mark picks, attacks, hits and wins.
 * Most functions add a node to the given parent and let its last action remove it, while the make
 * functions that return a Ref leave placing to the caller. The star burst relies on an animation
 * kept in the shared cache under a name, so the effect sheet has to be loaded before it and
 * dropped after it. Flames start at a half's gauge, and points laid out for the bottom half are
 * mirrored for the top one.
 */
#include "common/Effects.h"

#include "common/Motions.h"
#include "core/Util.h"
#include "platform/Format.h"
#include "platform/Random.h"
#include "platform/render/Caches.h"

namespace flockbash {

void loadEffectSheet() {
    frameCache().addSheet("img_effect");
    // Ten frames of 0.05 s make a burst of half a second.
    FrameAnimation burst{.secondsPerFrame = 0.05f};
    for (int frame = 0; frame < 10; ++frame)
        burst.frames.push_back(frameCache().get(formatted("effectStar%d.png", frame)));
    animationCache().add("effect_anim", std::move(burst));
}

void dropEffectSheet() {
    animationCache().remove("effect_anim");
    frameCache().removeSheet("img_effect");
    textureCache().remove("img_effect.png");
}

// The sprite is created without a picture and takes its frames from the cached animation.
void showStarBurst(Node& parent, Vec2 at, float scale) {
    parent.add(Sprite::create(), {.at = at, .scale = scale, .z = 5})
        ->runAction(sequence(animate(animationCache().get("effect_anim")), removeSelf()));
}

Ref<ParticleSystem> makeFlightSpark(SheepColor color) {
    auto spark = ParticleSystem::create(ParticleSystem::Preset::Galaxy, "star.png");
    spark->emitter.totalParticles = 10;
    spark->emitter.life = 0.2f;
    spark->emitter.startSize = 30;
    spark->emitter.startColor = shadesOf(color).spark;
    // No alpha at the end, so the stars fade out along the trail.
    spark->emitter.endColor = {1, 1, 1, 0};
    return spark;
}

Ref<ParticleSystem> makeFlame(Half owner, int particles, float size) {
    auto flame = ParticleSystem::create(ParticleSystem::Preset::Sun, "fire.png");
    flame->emitter.totalParticles = particles;
    flame->emitter.life = 0.2f;
    flame->emitter.startSize = size;
    // The top half keeps the start colour of the preset.
    if (owner == Half::Bottom)
        flame->emitter.startColor = whiteFire;
    return flame;
}

Ref<ParticleSystem> makeAttackFire(Half owner) {
    auto fire = makeFlame(owner, 200, 50);
    fire->setPosition(onScreen(owner, {307, 300}));
    fire->setVisible(false);
    return fire;
}

// At a share of 0.5, power 200 gives 100, while power 60 gives 30 and is raised to 50.
float fireSize(int power, float share) { return std::max(static_cast<float>(power) * share, 50.0f); }

// Both heights and the target are in the coordinates of the flame's parent. The controls' x is
// drawn from -93 to 687 in steps of 20, so shots at one target take different paths. The flame
// stays on the target for a second before it goes.
void throwAlongCurve(Node& flame, float firstHeight, float secondHeight, Vec2 target) {
    const Vec2 firstControl{20 * randomBelow(40) - 93, firstHeight};
    const Vec2 secondControl{20 * randomBelow(40) - 93, secondHeight};
    flame.runAction(sequence(bezierTo(0.5f, firstControl, secondControl, target), delay(1), removeSelf()));
}

void throwFireball(Node& layer, Half owner, float gaugeX, Vec2 target, float size) {
    // Only the heights are mirrored for the top half; gaugeX and target must already be screen
    // coordinates.
    const auto height = [owner](float y) { return onScreen(owner, {0, y}).y; };
    Node* fireball = layer.add(makeFlame(owner, 100, size), {.at = {gaugeX, height(300)}});
    throwAlongCurve(*fireball, height(256), height(374), target);
}

void showHitBurst(Node& layer, Vec2 at, float speed, int particles) {
    Emitter& burst =
        layer.add(ParticleSystem::create(ParticleSystem::Preset::Flower, "star.png"), {.at = at})->emitter;
    burst.totalParticles = particles;
    // The rate is far above the particle count, so the stars leave as one burst: 60 of them are
    // due in about a millisecond.
    burst.emissionRate = 50000;
    burst.duration = 0.1f;
    burst.life = 0.5f;
    burst.speed = speed;
    burst.removesItselfWhenDone = true;
}

// The added constants keep a weak hit visible: power 0 still throws 10 stars at speed 300, and
// power 50 throws 60 at speed 400.
void showHit(Node& layer, Vec2 at, int power) {
    showHitBurst(layer, at, static_cast<float>(power + 150) * 2, power + 10);
    Util::playEffect(power < 30 ? "snd_damaged2.mp3" : "snd_damaged.mp3");
}

void showRefusal(Node& layer, Vec2 at) {
    Util::playEffect("snd_btn_no.mp3");
    layer.add(Sprite::fromFrame("img_x.png"), {.at = at, .scale = 1.8f, .z = 5})->runAction(fadeAway(0.5f));
}

void showShinePop(Node& parent, Vec2 at, int z) {
    parent.add(Sprite::fromFrame("img_game_shine.png"), {.at = at, .scale = 0, .z = z})
        ->runAction(sequence(scaleTo(0.2f, 1), removeSelf()));
}

void setLightAnimation(Sprite& sprite) {
    Sprite* glow = sprite.add(Sprite::create(sprite.frame()),
                              {.anchor = anchor::bottomLeft, .opacity = 0, .name = "light"});
    glow->makeAdditive();
    // One pulse takes two seconds, between opacities 200 and 50; the first rises from 0.
    glow->runAction(forever(sequence(fadeTo(1, 200), fadeTo(1, 50))));
}

Ref<Sprite> makeGlow(std::string_view frame) {
    auto glow = Sprite::fromFrame(frame);
    glow->setAnchor(anchor::bottomLeft);
    glow->makeAdditive();
    return glow;
}

void makeStar(Node& parent, Vec2 from) {
    constexpr std::array<Color, 3> tints{color::red, color::yellow, {23, 252, 255}};
    const Color tint = tints.at(static_cast<std::size_t>(randomBelow(3)));
    const auto turn = static_cast<float>(10 * randomBelow(37));
    // From -400 to 400 across and from -300 to 300 up, measured from the start. At z-order 19 the
    // stars pass behind a result banner, which lies at 20.
    const Vec2 flight{40 * randomBelow(21) - 400, 30 * randomBelow(21) - 300};
    parent.add(Sprite::fromFrame("img_game_star.png"), {.at = from, .tint = tint, .z = 19})
        ->runAction(sequence(together(rotateBy(0.7f, turn), moveBy(0.7f, flight)), removeSelf()));
}

// The action holds a reference to the node that runs it, so it must not be moved to another node
// that could outlive this one.
void nextStar(Node& node) {
    node.runAction(forever(after(0.2f, [&node] { makeStar(node, {307, 320}); })));
}

} // namespace flockbash
