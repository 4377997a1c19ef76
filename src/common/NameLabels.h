#pragma once

#include "common/Half.h"
#include "platform/text/Label.h"

// The players' labels on the centre strip: their names during a game, their wins between games.

namespace flockbash {

/// The lettering of everything on the centre strip.
TextStyle stripTextStyle();

/// "BOTTOM", "TOP" or, for the computer, "MASTER".
const char* playerName(Half half, bool isTopAuto);

/// Adds a half's label, reading "WIN : 0" and facing that half's player.
Label* addNameLabel(Node& strip, Half half);

/// Stands the top label in its corner, facing the top player or, against the computer, the bottom one.
void faceTopLabel(Label& top, bool isTopAuto);

void showPlayerNames(Label& bottom, Label& top, bool isTopAuto);
/// The leader's count is yellow.
void showWinCounts(Label& bottom, int bottomWins, Label& top, int topWins, bool isTopAuto);

} // namespace flockbash
