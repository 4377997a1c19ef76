#pragma once

#include "platform/render/SpriteFrame.h"
#include "platform/scene/Node.h"

namespace flockbash {

/// What a particle system gives off. A variance is how far a particle may be from the value, either way.
struct Emitter {
    /// The most that live at once.
    int totalParticles = 100;
    /// Particles a second. None means as many as keep `totalParticles` alive.
    std::optional<float> emissionRate{};
    /// Seconds from the system's start until it stops emitting. None means never.
    std::optional<float> duration{};
    float life = 1;
    /// The share of `life` by which a particle may fall short of it.
    float lifeVariance = 0;
    float startSize = 30;
    /// As a share of `startSize`.
    float endScale = 1;
    float speed = 0;
    float speedVariance = 0;
    /// Degrees anticlockwise from the x axis.
    float angle = 90;
    float angleVariance = 180;
    Vec2 positionVariance{};
    Vec2 gravity{};
    /// Degrees a second.
    float spinVariance = 0;
    ColorF startColor{};
    ColorF endColor{1, 1, 1, 0};
    bool isAdditive = false;
    /// Particles move with the system, in place of trailing behind it.
    bool isGrouped = false;
    bool removesItselfWhenDone = false;
};

/// A stream of particles. Its own opacity does not change how they are drawn.
class ParticleSystem : public Node {
public:
    enum class Preset { Sun, Galaxy, Flower, Fire };

    static Ref<ParticleSystem> create(Preset preset, std::string_view textureFile);
    /// From a property list of Emitter values.
    static Ref<ParticleSystem> fromFile(const std::string& file, std::string_view textureFile);
    ParticleSystem(const Emitter& emitter, std::string_view textureFile);

    /// May be changed at any time.
    Emitter emitter;

    int particleCount() const { return static_cast<int>(particles_.size()); }

    void update(float seconds) override;
    NodeContent content() const override { return {.image = picture_->name}; }

protected:
    void draw(Canvas& canvas, const Transform& toScreen, Color color) const override;

private:
    /// All else about a particle follows from these, and is worked out only if it is drawn.
    struct Particle {
        Vec2 origin;
        float birth;
        std::uint32_t serial;
    };

    void emit(float seconds);

    Ref<const SpriteFrame> picture_;
    std::vector<Particle> particles_;
    std::optional<Vec2> lastPosition_;
    float age_ = 0;
    float owed_ = 0;
    std::uint32_t nextSerial_;
};

} // namespace flockbash
