#pragma once

#include "platform/Color.h"
#include "platform/Geometry.h"
#include "platform/storage/Assets.h"
#include "support/Game.h"
#include "support/TempFolder.h"

#include <SDL_rect.h>

#include <string>
#include <utility>
#include <vector>

// Pictures 30 points square, of three upright stripes: red, green and blue from the left in the 1x set,
// and the other way round in the 2x set, so that a colour on the screen tells which set was drawn.

namespace flockbash {

inline constexpr Color green{0, 255, 0};
inline constexpr Color blue{0, 0, 255};

/// Writes such a picture into the folder, at so many pixels a point.
void writeStripes(const TempFolder& assets, const std::string& file, PictureSet set, int density);

/// A sheet list of one frame, the picture's top left square of `side` pixels.
std::string sheetList(const std::string& frame, int side);
/// A sheet list of frames, each given by its name and place in pixels.
std::string sheetList(const std::vector<std::pair<std::string, SDL_Rect>>& frames);

/// The stripe colour that a point of the screen shows most, or black.
Color stripeAt(Game& game, Vec2 point);

} // namespace flockbash
