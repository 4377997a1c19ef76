/*
 * Damages one asset at a time in a temporary mirror of the game's files, starts a Game on it and
 * draws. The game has to keep running and report the damage once, as a "missing" event or a line
 * on stderr, however often the asset is asked for. The last test asks a whole game for names that
 * do not exist.
 */
#include "core/Fonts.h"
#include "core/TextTable.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/scene/ProgressTimer.h"
#include "platform/storage/Assets.h"
#include "platform/text/Label.h"
#include "stream/GameStreamScene.h"
#include "support/Game.h"
#include "support/MissingLines.h"
#include "support/TempFolder.h"

#include <gmock/gmock.h>

namespace flockbash {
namespace {

using testing::ElementsAre;
using testing::StartsWith;

/// Shows one of every kind of asset.
void useEverything(Game& game) {
    Layer& stage = game.openBlank();
    TextTable texts;
    texts.load("main");
    stage.add(Label::create(texts["yes"], {.font = font::display}), {.at = screenCentre});
    stage.add(NineSlice::create("box2.png", {200, 200}), {.at = screenCentre});
    stage.add(ProgressTimer::create("box2.png", ProgressTimer::Shape::Clockwise), {.at = screenCentre})
        ->setPercentage(50);
    stage.add(ParticleSystem::fromFile("SpookyPeas.plist", "star.png"), {.at = screenCentre});
    stage.add(makeHeroSkeleton(SheepKind::Wizard), {.at = screenCentre})->setAnimation("walk", true);
    game.wait(0.5);
    game.draw();
}

class BrokenAsset : public testing::TestWithParam<const char*> {};

TEST_P(BrokenAsset, IsNamedOnceAndTheGameGoesOn) {
    const std::string file = GetParam();
    const TempFolder assets;
    assets.mirror(assetsBesideProgram());
    const std::string whole = assets.read(file);
    // In order: cut to its first half or 200 bytes, whichever is less, then empty, garbage, and
    // deleted. Each write replaces the damage before it, so the file needs no repair in between,
    // and deletion comes last.
    const std::optional<std::string> damages[] = {
        whole.substr(0, std::min<std::size_t>(whole.size() / 2, 200)), "", "\x01\xff{<garbage", std::nullopt};
    for (const auto& damaged : damages) {
        if (damaged)
            assets.write(file, *damaged);
        else
            std::filesystem::remove(assets / file);
        Game game({.assetFolder = assets.path()});
        useEverything(game);
        // A second round on the same Game, so that a report repeated at the next use would raise
        // the count to 2.
        useEverything(game);
        EXPECT_EQ(game.count({"missing", file}), 1);
        game.events.clear();
    }
}

INSTANTIATE_TEST_SUITE_P(, BrokenAsset,
                         testing::Values("txt_main.xml", "img_box.plist", "img_box.png", "star.png",
                                         "SpookyPeas.plist", "sheep10.json", "sheep10.atlas", "sheep10.png",
                                         "myfont1.ttf"));

struct Damage {
    const char* file;
    /// Empty to delete the file; "->" and a name to put a link there.
    std::string contents;
    const char* line;
};

// GoogleTest finds this by its argument type and uses it to show the parameter when a test fails.
void PrintTo(const Damage& damage, std::ostream* out) {
    *out << damage.file << " as \"" << damage.contents << '"';
}

class DamagedFile : public testing::TestWithParam<Damage> {};

// The text font lends its letters to every other, and the STREAM screen draws dozens of frames of
// img_game: neither may be followed by a line for each letter or frame that it would have given.
TEST_P(DamagedFile, IsOneLineWithItsReason) {
    const Damage& damage = GetParam();
    const TempFolder assets;
    assets.mirror(assetsBesideProgram());
    // Removed in each case: a link cannot be created over an existing file, and empty contents
    // mean that it stays deleted.
    std::filesystem::remove(assets / damage.file);
    if (damage.contents.starts_with("->"))
        std::filesystem::create_symlink(damage.contents.substr(2), assets / damage.file);
    else if (!damage.contents.empty())
        assets.write(damage.file, damage.contents);

    // Capture starts before the Game exists and is read after the braces destroy it, so lines
    // written at startup and shutdown count too.
    testing::internal::CaptureStderr();
    {
        Game game({.assetFolder = assets.path()});
        game.open<GameStreamScene>(PlayMode::Stream);
        game.wait(1);
        game.draw();
        EXPECT_EQ(game.count({"missing"}), 1);
        game.events.clear();
    }
    EXPECT_THAT(missingLines(testing::internal::GetCapturedStderr()), ElementsAre(StartsWith(damage.line)));
}

// A link such as "->myfont.ttf" is resolved in its own folder and so points to itself: the name
// exists but cannot be opened, which must read differently from a file that is absent.
INSTANTIATE_TEST_SUITE_P(
    , DamagedFile,
    testing::Values(
        Damage{"myfont.ttf", "", "missing myfont.ttf: there is no such file"},
        Damage{"myfont.ttf", "->myfont.ttf", "missing myfont.ttf: it cannot be read: "},
        Damage{"myfont.ttf", "\x01\xff{<garbage", "missing myfont.ttf: it is not a font"},
        Damage{"img_game.plist", "", "missing img_game.plist: there is no such file"},
        Damage{"img_game.plist", "->img_game.plist", "missing img_game.plist: it cannot be read: "},
        Damage{"img_game.png", "", "missing img_game.png: there is no such file"},
        Damage{"img_game.png", "\x01\xff{<garbage", "missing img_game.png: it is not a picture"},
        Damage{"img_game.plist", "<plist><dict/></plist>", "missing img_game.plist: it lists no frames"}));

TEST(MissingNames, AreReported) {
    Game game;
    // The sprite is not kept: looking up the frame is enough to be reported.
    Sprite::fromFrame("no_frame.png");
    makeHeroSkeleton(SheepKind::Shield)->setAnimation("no dance", true);
    Util::playEffect("no_sound.mp3");
    EXPECT_EQ(TextTable()["no_key"], "");
    for (const char* name : {"no_frame.png", "no dance", "no_sound.mp3", "no_key"})
        EXPECT_EQ(game.count({"missing", name}), 1) << name;
    game.events.clear();
}

} // namespace
} // namespace flockbash
