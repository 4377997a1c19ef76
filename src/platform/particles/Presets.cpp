/*
 * Turns a preset or a property list into an Emitter and builds a ParticleSystem from it. Both
 * emitterOf() overloads name only some fields, in the order in which Emitter declares them, as
 * designated initializers require. A field left out keeps the default from Emitter, so changing a
 * default there also changes the presets that rely on it.
 */
#include "platform/particles/ParticleSystem.h"
#include "platform/storage/PropertyList.h"

namespace flockbash {

namespace {

Emitter emitterOf(ParticleSystem::Preset preset) {
    switch (preset) {
    // At 100 a second and 0.3 seconds of life about 30 are alive, so the rate sets the density and
    // the cap of 200 is not reached.
    case ParticleSystem::Preset::Sun:
        // Any denser and its particles add up to a flat white disc.
        return {.totalParticles = 200,
                .emissionRate = 100,
                .life = 0.3f,
                .lifeVariance = 0.25f,
                .startSize = 40,
                .endScale = 0.45f,
                .speed = 95,
                .speedVariance = 55,
                .positionVariance = {3, 3},
                .startColor = {1, 0.42f, 0.14f, 0.9f},
                .endColor = {1, 0.35f, 0.05f, 0.15f},
                .isAdditive = true};
    // With no rate given, 20 particles over 0.5 seconds make 40 a second.
    case ParticleSystem::Preset::Galaxy:
        return {.totalParticles = 20,
                .life = 0.5f,
                .lifeVariance = 0.2f,
                .startSize = 36,
                .endScale = 0.7f,
                .speed = 70,
                .speedVariance = 30,
                .spinVariance = 400};
    // Speed and life have no variance, so the particles fly out evenly in all directions, up to
    // 300 * 0.5 = 150 from the centre.
    case ParticleSystem::Preset::Flower:
        return {.totalParticles = 60,
                .life = 0.5f,
                .startSize = 30,
                .endScale = 0.6f,
                .speed = 300,
                .spinVariance = 300,
                .endColor = {1, 0.75f, 0.15f, 0}};
    // Leaves the switch for the return below, which gives the function a value on every path. Its
    // angles run from 144 to 176 degrees, and gravity pulls further the same way, left and up.
    case ParticleSystem::Preset::Fire: break;
    }
    // Solid, because added light would all but vanish in daylight.
    return {.life = 0.7f,
            .lifeVariance = 0.25f,
            .startSize = 50,
            .endScale = 0.5f,
            .speed = 190,
            .speedVariance = 50,
            .angle = 160,
            .angleVariance = 16,
            .positionVariance = {24, 12},
            .gravity = {-120, 60},
            .startColor = {1, 0.85f, 0.15f, 1},
            .endColor = {1, 0.05f, 0, 0.3f}};
}

// Keys other than these have no effect. The cap stays at 100 and the rate follows from it: a life
// of 2 gives 50 particles a second.
Emitter emitterOf(const PropertyList& list) {
    const Emitter usual;
    return {.life = list["life"].number(usual.life),
            .lifeVariance = list["lifeVariance"].number(),
            .startSize = list["startSize"].number(usual.startSize),
            .endScale = list["endScale"].number(usual.endScale),
            .speed = list["speed"].number(),
            .speedVariance = list["speedVariance"].number(),
            .positionVariance = {list["xVariance"].number(), list["yVariance"].number()},
            .spinVariance = list["spinVariance"].number(),
            .isAdditive = list["isAdditive"].number() != 0};
}

} // namespace

Ref<ParticleSystem> ParticleSystem::create(Preset preset, std::string_view textureFile) {
    return std::make_shared<ParticleSystem>(emitterOf(preset), textureFile);
}

Ref<ParticleSystem> ParticleSystem::fromFile(const std::string& file, std::string_view textureFile) {
    // A list that does not load becomes an empty one, so the caller still gets a system.
    return std::make_shared<ParticleSystem>(emitterOf(PropertyList::load(file).value_or(PropertyList{})),
                                            textureFile);
}

} // namespace flockbash
