/*
 * Checks how skeletons move, report their progress and draw, using real games whose assets are
 * written to a temporary folder. The first tests pose a small arm and listen to its callbacks
 * while the game is stepped through known times. The others draw a two-part skeleton at 2x while
 * its 2x picture is damaged, wrongly sized or packed in another shape. Asset files have to be in
 * the folder before the skeleton that uses them is created, so fixtures and tests write them
 * first.
 */
#include "platform/storage/Assets.h"
#include "support/Game.h"
#include "support/MissingLines.h"
#include "support/PictureKinds.h"
#include "support/Stripes.h"
#include "support/TempFolder.h"

#include <SDL_image.h>
#include <gmock/gmock.h>

namespace flockbash {
namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::EndsWith;
using testing::StartsWith;

/// A 10 x 10 hand on an arm 100 long.
struct Skeletons : testing::Test {
    // Called from the initialiser of `game`, so the files are written before the game is given the
    // folder's path.
    const TempFolder& withArm() {
        assets.mirror(assetsBesideProgram());
        assets.write("arm.atlas",
                     R"({"picture": "fire.png", "density": 2, "regions": {"hand": [0, 0, 20, 20]}})");
        assets.write("arm.json", R"({
            "bones": [{"name": "arm"}, {"name": "wrist", "parent": "arm", "y": 100}],
            "parts": [{"name": "hand", "bone": "wrist", "image": "hand"},
                      {"name": "hidden", "bone": "arm", "image": "hand", "opacity": 0}],
            "animations": {
                "swing": {"duration": 1, "tracks": [
                    {"bone": "arm", "property": "rotation", "keys": [[0, 0, "linear"], [1, 180, "linear"]]}]},
                "reach": {"duration": 1, "tracks": [
                    {"bone": "wrist", "property": "y", "keys": [[0, 0, "hold"], [0.5, 50, "linear"]]}]}}})");
        return assets;
    }

    // The order of these three members matters: `game` is built from a folder that `assets` must
    // already hold, and `arm` refers to a node that a layer of `game` was given. They are
    // destroyed in reverse, so the folder outlasts the game.
    TempFolder assets;
    Game game{{.assetFolder = withArm().path()}};
    Skeleton& arm = *game.openBlank().add(Skeleton::create("arm.json", "arm.atlas", 2));
};

TEST_F(Skeletons, BonesCarryTheirPartsAndEachAnimationStartsFromTheSetupPose) {
    // At density 2 the region of 20 x 20 pixels is 10 x 10 points, which the skeleton's scale of 2
    // doubles again. The part of opacity 0 sits at the other end of the arm, 200 away, and would
    // stretch the box if it counted.
    EXPECT_EQ(arm.localBox().size, Size(20, 20));
    arm.setAnimation("swing", true);
    // Half of a turn of 180 degrees in 1 second is 90 degrees, which takes the hand from (0, 200)
    // to (200, 0).
    game.wait(0.5);
    EXPECT_TRUE(isNear(arm.localBox().middle(), {200, 0}));

    arm.setAnimation("reach", false);
    // The first key holds its 0 until 0.5 s, so at 0.4 s the wrist is still at its setup height of
    // 100, doubled by the scale. An x of 0 shows that nothing of the swing's rotation is left.
    game.wait(0.4);
    EXPECT_TRUE(isNear(arm.localBox().middle(), {0, 200}));
    // A key's value is added to the setup pose: (100 + 50) x 2 = 300. Without looping, the last
    // pose stays.
    game.wait(5);
    EXPECT_TRUE(isNear(arm.localBox().middle(), {0, 300}));
}

TEST_F(Skeletons, ListenersHearOfEveryLapAndEveryEnd) {
    std::vector<std::string> log;
    arm.onEnd = [&] { log.emplace_back("end"); };
    arm.onComplete = [&] { log.emplace_back("lap"); };
    arm.setTimeScale(2);
    arm.setAnimation("swing", true);
    // At twice the speed, 1.1 s plays 2.2 s of the looping swing: two full laps. Setting another
    // animation then cuts the third short, which gives an end without a lap.
    game.wait(1.1);
    arm.setAnimation("reach", false);
    EXPECT_THAT(log, ElementsAre("lap", "lap", "end"));

    log.clear();
    arm.queueAnimation("swing", false);
    // 1.2 s of animation is enough to finish the 1 s reach, with a lap and an end, and to move on
    // to the queued swing, which later reports its own pair.
    game.wait(0.6);
    EXPECT_EQ(arm.content().animation, "swing");
    game.wait(5);
    EXPECT_THAT(log, ElementsAre("lap", "end", "lap", "end"));
}

// One way to spoil a picture file: `of` turns the bytes of the whole file into those to write in
// its place, and `reason` is how the explanation in the resulting line has to begin.
struct AtlasDamage {
    const char* what;
    std::function<std::string(const std::string& whole)> of;
    const char* reason;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name with it, where it
// would otherwise dump the struct's bytes.
void PrintTo(const AtlasDamage& damage, std::ostream* out) { *out << damage.what; }

/// A skeleton of two parts, "red" and "blue", 10 x 30 points each and 100 apart, in both sets. Each set's
/// atlas is laid out by itself: the 1x picture's red stripe is its left one, and the 2x one's its right one.
struct TwoPartAtlas {
    TwoPartAtlas() {
        assets.mirror(assetsBesideProgram());
        writeStripes(assets, "pair.png", PictureSet::OneX, 1);
        writeStripes(assets, "2x/pair.png", PictureSet::TwoX, 2);
        assets.write("pair.atlas", atlasOf(1, "[0, 0, 10, 30]", "[20, 0, 10, 30]"));
        assets.write("2x/pair.atlas", atlasOf(2, "[40, 0, 20, 60]", "[0, 0, 20, 60]"));
        assets.write("pair.json", R"({"bones": [{"name": "root"}],
            "parts": [{"name": "red", "bone": "root", "image": "red"},
                      {"name": "blue", "bone": "root", "image": "blue", "x": 100}],
            "animations": {}})");
    }

    // `red` and `blue` are JSON arrays of x, y, width and height in pixels of the picture, pasted
    // in as they are.
    static std::string atlasOf(int density, const std::string& red, const std::string& blue) {
        return R"({"picture": "pair.png", "density": )" + std::to_string(density) +
               R"(, "regions": {"red": )" + red + R"(, "blue": )" + blue + "}}";
    }

    /// Draws it at 2x: each part shows its own colour.
    void expectEachPartInItsColour(Game& game) const {
        Skeleton& pair =
            *game.openBlank().add(Skeleton::create("pair.json", "pair.atlas"), {.at = {200, 400}});
        // Each part is centred on its place: red reaches from -5 to 5 and blue from 95 to 105,
        // hence a width of 110.
        EXPECT_EQ(pair.localBox(), Rect({-5, -15}, {110, 30}));
        // Probing near the top, in the middle and near the bottom of the 30-point height also
        // catches a region that is shifted or cut off vertically.
        for (const float y : {-12.0f, 0.0f, 12.0f}) {
            EXPECT_EQ(stripeAt(game, pair.position() + Vec2{0, y}), color::red) << y;
            EXPECT_EQ(stripeAt(game, pair.position() + Vec2{100, y}), blue) << y;
        }
    }

    TempFolder assets;
};

class Damaged2xAtlasPicture : public TwoPartAtlas, public testing::TestWithParam<AtlasDamage> {};

// However the 2x picture fails, each part shows its own place of the 1x picture.
TEST_P(Damaged2xAtlasPicture, IsOneLineAndEachPartShowsItsOwnPlaceOfThe1xPicture) {
    // Reads the good picture that the base class wrote, and replaces it before any game can load
    // it.
    assets.write("2x/pair.png", GetParam().of(assets.read("2x/pair.png")));
    testing::internal::CaptureStderr();
    {
        Game game({.assetFolder = assets.path(), .scale = 2});
        expectEachPartInItsColour(game);
        EXPECT_EQ(game.count({"missing", "2x/pair.png"}), 1);
        // Counts missing files of every name, so the damaged picture has to be the only one
        // reported.
        EXPECT_EQ(game.count({"missing"}), 1);
        game.events.clear();
    }
    EXPECT_THAT(missingLines(testing::internal::GetCapturedStderr()),
                ElementsAre(AllOf(StartsWith(std::string("missing 2x/pair.png: ") + GetParam().reason),
                                  EndsWith(", so the 1x one stands in"))));
}

// Packed by itself, a 2x atlas picture may be of another shape than its 1x one: 40 x 90 pixels has fewer
// than twice the 1x one's 30 x 30 on each side.
TEST(TwoXAtlasPicture, OfAnotherShapeHoldingItsRegionsIsDrawnWithoutAWord) {
    // The fixture's own 2x picture and atlas are both replaced below; its 1x files and the
    // skeleton stay.
    TwoPartAtlas pair;
    const SdlHandle<SDL_Surface> picture(
        SDL_CreateRGBSurfaceWithFormat(0, 40, 90, 32, SDL_PIXELFORMAT_RGBA32));
    // Green first, over everything: the top 30 rows keep it, so a region read from the wrong place
    // shows a colour that neither part may have.
    SDL_FillRect(picture.get(), nullptr, SDL_MapRGBA(picture->format, 0, 255, 0, 255));
    const SDL_Rect left{0, 30, 20, 60};
    const SDL_Rect right{20, 30, 20, 60};
    SDL_FillRect(picture.get(), &left, SDL_MapRGBA(picture->format, 0, 0, 255, 255));
    SDL_FillRect(picture.get(), &right, SDL_MapRGBA(picture->format, 255, 0, 0, 255));
    ASSERT_EQ(IMG_SavePNG(picture.get(), (pair.assets / "2x/pair.png").c_str()), 0) << SDL_GetError();
    // The regions end at x = 20 + 20 = 40 and y = 30 + 60 = 90, exactly the picture's size.
    pair.assets.write("2x/pair.atlas", TwoPartAtlas::atlasOf(2, "[20, 30, 20, 60]", "[0, 30, 20, 60]"));
    Game game({.assetFolder = pair.assets.path(), .scale = 2});
    pair.expectEachPartInItsColour(game);
    EXPECT_EQ(game.count({"missing"}), 0);
}

// The first case keeps 20 bytes: a PNG's signature takes 8, the first chunk's length and type 8
// more, and the width 4, so the height is already lost. The last is refused although the regions,
// which end at 60, would fit into its 61 pixels.
INSTANTIATE_TEST_SUITE_P(
    , Damaged2xAtlasPicture,
    testing::Values(AtlasDamage{"with a broken header",
                                [](const std::string& whole) { return whole.substr(0, 20); },
                                "it is not a picture: its header is cut short"},
                    AtlasDamage{"with a broken body", [](const std::string&) { return pngClaiming(60, 60); },
                                "it is not a picture"},
                    AtlasDamage{"of one pixel", [](const std::string&) { return plainPng(1, 1); },
                                "it is 1 x 1 pixels, "},
                    AtlasDamage{"of the 1x size", [](const std::string&) { return plainPng(30, 30); },
                                "it is 30 x 30 pixels, "},
                    AtlasDamage{"a pixel too large", [](const std::string&) { return plainPng(61, 61); },
                                "it is 61 x 61 pixels, "}));

} // namespace
} // namespace flockbash
