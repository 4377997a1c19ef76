#pragma once

#include "common/Half.h"
#include "common/Palette.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/scene/Sprite.h"

// The sparks, flames and flashes that several screens show.

namespace flockbash {

/// Loads the effect sheet and its animation, for showStarBurst; and drops them and their picture again.
void loadEffectSheet();
void dropEffectSheet();
/// The burst where a sheep was picked. It lies at z-order 5 and removes itself.
void showStarBurst(Node& parent, Vec2 at, float scale = 1);

/// The trail of stars that carries a sheep to its slot. The caller places and moves it.
Ref<ParticleSystem> makeFlightSpark(SheepColor color);

/// The start colour of the bottom player's fire. The top player's keeps its natural orange.
constexpr ColorF whiteFire{1, 1, 1, 0.5f};

/// A ball of flame in a half's colour, whose particles live 0.2 s.
Ref<ParticleSystem> makeFlame(Half owner, int particles, float size);
/// The flame that a charging attack will release: hidden, and placed on the screen over that half's gauge.
Ref<ParticleSystem> makeAttackFire(Half owner);
/// A fire's start size: `share` of its power, but never too small to see.
float fireSize(int power, float share);

/// Sends `flame` from where it stands along a random curve through the two heights, then removes it.
void throwAlongCurve(Node& flame, float firstHeight, float secondHeight, Vec2 target);
/// One fireball from a half's gauge, which stands at `gaugeX`, to a screen point.
void throwFireball(Node& layer, Half owner, float gaugeX, Vec2 target, float size = 50);

/// The stars that fly apart where a fire lands.
void showHitBurst(Node& layer, Vec2 at, float speed, int particles);
/// The same, sized for a hit of `power`, with its sound.
void showHit(Node& layer, Vec2 at, int power);

/// The sound and the fading cross on a sheep that fits no slot.
void showRefusal(Node& layer, Vec2 at);

/// Rays that open and are gone in 0.2 s.
void showShinePop(Node& parent, Vec2 at, int z);

/// Gives `sprite` the pulsing glow "light". Remove it by that name.
void setLightAnimation(Sprite& sprite);
/// An additive copy of `frame`, anchored at its lower left corner so that it covers its parent.
Ref<Sprite> makeGlow(std::string_view frame);

/// One firework star, thrown from `from`.
void makeStar(Node& parent, Vec2 from);
/// Five stars a second, for as long as `node` runs its actions.
void nextStar(Node& node);

} // namespace flockbash
