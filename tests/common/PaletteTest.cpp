/*
 * Recolours red sheep pictures and compares the wool tint and the number colour that result, then
 * looks at what the palette gives for colour numbers outside its range.
 */
#include "common/Sheep.h"
#include "support/Game.h"

namespace flockbash {
namespace {

TEST(Palette, TintsWoolAndNumberAndLeavesWhatHasNoColourOfItsOwn) {
    constexpr Color redWool{255, 63, 39};
    constexpr Color redNumber{142, 12, 20};
    const struct {
        SheepColor turnedTo;
        Color wool, number;
    } rows[] = {
        {SheepColor::Purple, {215, 13, 248}, {105, 6, 123}},
        {SheepColor::White, color::white, color::black},
        {SheepColor::Bomb, color::black, color::black},
        {SheepColor::Damage, {166, 166, 166}, redNumber},
        {SheepColor::Bubble, redWool, redNumber},
        {colorAt(-2), redWool, redNumber},
        {colorAt(6), redWool, redNumber},
        {colorAt(99), redWool, redNumber},
    };
    const Game game;
    for (const auto& row : rows) {
        // A new red picture for each row keeps one conversion from hiding behind the last, and
        // lets a wool that stays red show as such.
        const auto sheep = SheepPicture::create("1", SheepColor::Red);
        convertSheepColor(*sheep, row.turnedTo);
        EXPECT_EQ(sheep->tint(), row.wool) << indexOf(row.turnedTo);
        EXPECT_EQ(sheep->label->style().color, row.number) << indexOf(row.turnedTo);
    }
    // Addresses are compared, so these numbers must yield the very entry kept for White, not an
    // equal copy.
    for (const int noColor : {-2, 6, 99})
        EXPECT_EQ(&shadesOf(colorAt(noColor)), &shadesOf(SheepColor::White)) << noColor;
}

} // namespace
} // namespace flockbash
