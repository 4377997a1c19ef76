/*
 * Writes the two players' labels on the centre strip, which switch between names and win counts.
 * Both show functions set the texts before they call faceTopLabel, because the top label's place
 * against the computer depends on the size of its current text.
 */
#include "common/NameLabels.h"

#include "core/Fonts.h"
#include "platform/Format.h"

namespace flockbash {

TextStyle stripTextStyle() { return {.font = font::display, .size = 25, .outline = {color::black, 2}}; }

const char* playerName(Half half, bool isTopAuto) {
    if (half == Half::Bottom)
        return "BOTTOM";
    return isTopAuto ? "MASTER" : "TOP";
}

Label* addNameLabel(Node& strip, Half half) {
    Label* label =
        strip.add(Label::create("WIN : 0", stripTextStyle()),
                  {.at = {20, 43}, .anchor = anchor::bottomLeft, .z = half == Half::Bottom ? 2 : 0});
    if (half == Half::Top)
        faceTopLabel(*label, false);
    return label;
}

void faceTopLabel(Label& top, bool isTopAuto) {
    constexpr Vec2 corner{594, 47};
    top.setRotation(isTopAuto ? 0 : 180);
    // Both cases cover the same box. Turned by 180 degrees, the text runs left and down from the
    // corner; upright, a label of 100 by 30 must start at (494, 17) instead.
    top.setPosition(isTopAuto ? corner - Vec2{top.width(), top.height()} : corner);
}

void showPlayerNames(Label& bottom, Label& top, bool isTopAuto) {
    bottom.setText(playerName(Half::Bottom, isTopAuto));
    top.setText(playerName(Half::Top, isTopAuto));
    bottom.setTextColor(color::white);
    top.setTextColor(color::white);
    faceTopLabel(top, isTopAuto);
}

void showWinCounts(Label& bottom, int bottomWins, Label& top, int topWins, bool isTopAuto) {
    bottom.setText(formatted("WIN : %d", bottomWins));
    top.setText(formatted("WIN : %d", topWins));
    // Yellow needs strictly more wins, so 2 to 2 leaves both labels white.
    bottom.setTextColor(bottomWins > topWins ? color::yellow : color::white);
    top.setTextColor(topWins > bottomWins ? color::yellow : color::white);
    faceTopLabel(top, isTopAuto);
}

} // namespace flockbash
