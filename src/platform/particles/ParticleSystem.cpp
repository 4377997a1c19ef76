/*
 * Keeps only an origin, a birth time and a serial for each particle, and works out the rest from
 * these whenever it draws. update() advances the clock, drops the particles whose life is over and
 * has emit() add new ones. Since draw() reads the emitter afresh, a change to it also alters
 * particles already in flight.
 */
#include "platform/particles/ParticleSystem.h"

#include "platform/render/Caches.h"
#include "platform/render/Canvas.h"

namespace flockbash {

namespace {

/// One particle's own run of chance, the same every time it is drawn. It leaves the game's draws alone.
class Luck {
public:
    explicit Luck(std::uint32_t serial) : state_(serial * 0x9E3779B9u) {}

    /// From -1 to 1.
    float next() {
        // The state wraps as unsigned; its mixed bits, read as signed and divided by 2 to the
        // 31st, give -1 to 1.
        state_ = (state_ ^ (state_ >> 15)) * 0x2C1B3C6Du + 0x297A2D39u;
        return static_cast<float>(static_cast<std::int32_t>(state_ ^ (state_ >> 13))) / 0x1p31f;
    }

private:
    std::uint32_t state_;
};

Color blend(const ColorF& from, const ColorF& to, float t) {
    const auto channel = [t](float a, float b) { return static_cast<int>(255 * (a + (b - a) * t)); };
    return {channel(from.r, to.r), channel(from.g, to.g), channel(from.b, to.b), channel(from.a, to.a)};
}

} // namespace

// Serials start at the id times 65536, so systems with neighbouring ids share no serial until one
// has made that many particles.
ParticleSystem::ParticleSystem(const Emitter& emitter, std::string_view textureFile)
    : emitter(emitter), picture_(textureCache().get(textureFile)),
      nextSerial_(static_cast<std::uint32_t>(id()) << 16) {
    scheduleUpdate();
}

void ParticleSystem::update(float seconds) {
    // Without a duration, age_ is compared with age_ + 1, so emission goes on for good. A duration
    // of 0 never emits.
    const bool isEmitting = age_ < emitter.duration.value_or(age_ + 1);
    age_ += seconds;
    const auto firstAlive = std::ranges::find_if(
        particles_, [this](const Particle& particle) { return age_ - particle.birth < emitter.life; });
    // Births are stored in rising order, so everything before the first live particle is dead.
    particles_.erase(particles_.begin(), firstAlive);

    if (isEmitting)
        emit(seconds);
    else if (particles_.empty() && emitter.removesItselfWhenDone)
        removeFromParent();
    lastPosition_ = position();
}

void ParticleSystem::emit(float seconds) {
    particles_.reserve(static_cast<std::size_t>(emitter.totalParticles));
    // The fraction carries over: at 100 a second and 60 frames a second, 1.67 gives one birth and
    // leaves 0.67, then 2.33 gives two.
    owed_ +=
        seconds * emitter.emissionRate.value_or(static_cast<float>(emitter.totalParticles) / emitter.life);
    const int count = std::min(static_cast<int>(owed_), emitter.totalParticles - particleCount());
    // Births that the cap held back are forgotten, not saved for later.
    owed_ -= std::floor(owed_);

    // Births are spread over the way that the emitter came in this frame, so that its trail has no gaps.
    const Vec2 travelled = position() - lastPosition_.value_or(position());
    for (int left = count - 1; left >= 0; --left) {
        // With a count of 4, `back` runs 0.75, 0.5, 0.25, 0: oldest first, as update() needs.
        const float back = static_cast<float>(left) / static_cast<float>(count);
        particles_.push_back({position() - travelled * back, age_ - seconds * back, nextSerial_++});
    }
}

void ParticleSystem::draw(Canvas& canvas, const Transform& toScreen, Color /*color*/) const {
    for (const Particle& particle : particles_) {
        Luck luck(particle.serial);
        const float age = age_ - particle.birth;
        // Variance only shortens a life: 0.3 seconds with a variance of 0.25 lasts at least 0.225.
        // The particle still fills a place under the cap until its full life is over.
        const float spent = age / (emitter.life * (1 - emitter.lifeVariance * std::abs(luck.next())));
        if (spent >= 1)
            continue;

        // Subtracting the position keeps a loose particle where it was born while the system moves
        // on.
        const Vec2 start = emitter.isGrouped ? Vec2{} : particle.origin - position();
        const Vec2 scatter{emitter.positionVariance.x * luck.next(),
                           emitter.positionVariance.y * luck.next()};
        const Vec2 heading =
            Transform::from({}, -emitter.angle - emitter.angleVariance * luck.next(), {1, 1}).xAxis;
        const float speed = emitter.speed + emitter.speedVariance * luck.next();
        const Vec2 at = start + scatter + heading * (speed * age) + emitter.gravity * (age * age / 2);
        const float size = emitter.startSize * (1 + (emitter.endScale - 1) * spent);
        // The added 1 gives each particle a tilt of its own at birth.
        const float turn = emitter.spinVariance * luck.next() * (age + 1);

        canvas.drawBox(
            {picture_->texture.get(), blend(emitter.startColor, emitter.endColor, spent), emitter.isAdditive},
            toScreen * Transform::from(at, turn, {size, size}), {{-0.5f, -0.5f}, {1, 1}}, picture_->region);
    }
}

} // namespace flockbash
