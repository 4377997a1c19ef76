#pragma once

#include "common/Half.h"

namespace flockbash {

/// The half with the higher score; none on a draw.
std::optional<Half> winnerOf(int bottomScore, int topScore);

/// The tag of a half's banner layer on the scene.
constexpr int bannerTag(Half half) { return half == Half::Bottom ? 102 : 103; }

/// Pauses the music and sounds the whistle and the fanfare.
void playEndFanfare();

/// Drops WIN, LOSE or DRAW onto each half, with rays and fireworks for the winner. Against the computer
/// the top banner stands upright.
void showResultBanners(Node& scene, std::optional<Half> winner, bool isTopAuto);

} // namespace flockbash
