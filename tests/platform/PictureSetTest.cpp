#include "platform/scene/ProgressTimer.h"
#include "platform/skeleton/Skeleton.h"
#include "platform/storage/Assets.h"
#include "support/Game.h"
#include "support/Stripes.h"
#include "support/TempFolder.h"

#include <SDL_image.h>

namespace flockbash {
namespace {

/// Striped pictures in both sets, sheets of them, and rigs of their parts.
struct PictureSets : testing::Test {
    PictureSets() {
        assets.mirror(assetsBesideProgram());
        for (const char* file : {"tile.png", "wide.png", "only1x.png", "halves.png"})
            writeStripes(assets, file, PictureSet::OneX, 1);
        for (const char* file : {"tile.png", "tiles.png"})
            writeStripes(assets, "2x/" + std::string(file), PictureSet::TwoX, 2);
        writeStripes(assets, "tiles.png", PictureSet::OneX, 1);
        writeStripes(assets, "2x/wide.png", PictureSet::TwoX, 3);
        assets.write("2x/densities.json", R"({"sheep_back.png": 3, "wide.png": 3})");

        assets.write("tiles.plist", sheetList("tile", 30));
        assets.write("2x/tiles.plist", sheetList("tile", 60));
        // The 2x set lacks half of these pairs.
        assets.write("halves.plist", sheetList("half", 30));
        assets.write("2x/halves.plist", sheetList("half", 60));
        const std::string rig = R"({"bones": [{"name": "root"}],
            "parts": [{"name": "hand", "bone": "root", "image": "hand"}], "animations": {}})";
        assets.write("arm.json", rig);
        assets.write("leg.json", rig);
        assets.write("arm.atlas", atlas("tile.png", 2));
        assets.write("2x/arm.atlas", atlas("tile.png", 4));
        assets.write("leg.atlas", atlas("tile.png", 2));
        assets.write("2x/leg.atlas", atlas("leg.png", 4));
    }

    /// Its part is the top left of the picture, two stripes wide, at twice the picture's own density.
    static std::string atlas(const std::string& picture, int density) {
        const std::string side = std::to_string(10 * density);
        return R"({"picture": ")" + picture + R"(", "density": )" + std::to_string(density) +
               R"(, "regions": {"hand": [0, 0, )" + side + ", " + side + "]}}";
    }

    TempFolder assets;
};

TEST_F(PictureSets, EveryPictureIsAsLargeInPointsAndDrawnWhollyInEitherSet) {
    for (const float scale : {1.0f, 2.0f}) {
        SCOPED_TRACE(testing::Message() << "scale " << scale);
        Game game({.assetFolder = assets.path(), .scale = scale});
        Layer& stage = game.openBlank();
        frameCache().addSheet("tiles");
        const Color left = scale == 1 ? color::red : blue;
        const Color right = scale == 1 ? blue : color::red;

        for (Sprite* sprite : {stage.add(Sprite::fromFile("tile.png"), {.at = {100, 400}}),
                               stage.add(Sprite::fromFile("wide.png"), {.at = {100, 500}}),
                               stage.add(Sprite::fromFrame("tile"), {.at = {100, 600}})}) {
            EXPECT_EQ(sprite->size(), Size(30, 30)) << *sprite->content().image;
            EXPECT_EQ(stripeAt(game, sprite->position() + Vec2{-10, 0}), left) << *sprite->content().image;
            EXPECT_EQ(stripeAt(game, sprite->position() + Vec2{10, 0}), right) << *sprite->content().image;
        }

        // Corners of 10 points, a third of the frame, with the middle stripe stretched between them.
        stage.add(NineSlice::create("tile", {60, 60}), {.at = {150, 150}});
        EXPECT_EQ(stripeAt(game, {125, 150}), left);
        EXPECT_EQ(stripeAt(game, {135, 150}), green);
        EXPECT_EQ(stripeAt(game, {175, 150}), right);

        // Half a bar shows the picture's left half; a whole wedge shows all of it.
        stage.add(ProgressTimer::create("tile"), {.at = {400, 150}})->setPercentage(50);
        EXPECT_EQ(stripeAt(game, {390, 150}), left);
        EXPECT_EQ(stripeAt(game, {397.5f, 150}), green);
        EXPECT_EQ(stripeAt(game, {410, 150}), color::black);
        stage.add(ProgressTimer::create("tile", ProgressTimer::Shape::Clockwise), {.at = {400, 400}})
            ->setPercentage(100);
        EXPECT_EQ(stripeAt(game, {410, 400}), right);

        Skeleton* arm = stage.add(Skeleton::create("arm.json", "arm.atlas"), {.at = {400, 600}});
        EXPECT_EQ(arm->localBox().size, Size(10, 10));
        EXPECT_EQ(stripeAt(game, {397.5f, 600}), left);
    }
}

TEST_F(PictureSets, WhatThe2xSetLacksComesFromThe1xSetWithOneLine) {
    Game game({.assetFolder = assets.path(), .scale = 2});
    Layer& stage = game.openBlank();
    game.events.clear();
    for (int time = 0; time < 2; ++time) {
        frameCache().addSheet("halves");
        for (Node* node : {stage.add(Sprite::fromFile("only1x.png"), {.at = {100, 400}}),
                           stage.add(Sprite::fromFrame("half"), {.at = {100, 500}})}) {
            EXPECT_EQ(node->size(), Size(30, 30));
            EXPECT_EQ(stripeAt(game, node->position() + Vec2{-10, 0}), color::red);
        }
        Skeleton* leg = stage.add(Skeleton::create("leg.json", "leg.atlas"), {.at = {400, 600}});
        EXPECT_EQ(leg->localBox().size, Size(10, 10));
        EXPECT_EQ(stripeAt(game, {397.5f, 600}), color::red);
    }
    EXPECT_EQ(game.count({"missing", "2x/only1x.png"}), 1);
    EXPECT_EQ(game.count({"missing", "2x/halves.png"}), 1);
    EXPECT_EQ(game.count({"missing", "2x/leg.png"}), 1);
    EXPECT_EQ(game.count({"missing"}), 3);
    game.events.clear();
}

TEST_F(PictureSets, The1xSetNeverLooksInThe2xFolder) {
    assets.write("2x/densities.json", "broken");
    Game game({.assetFolder = assets.path()});
    Layer& stage = game.openBlank();
    frameCache().addSheet("halves");
    stage.add(Sprite::fromFile("only1x.png"), {.at = {100, 400}});
    stage.add(Sprite::fromFrame("half"), {.at = {100, 500}});
    stage.add(Skeleton::create("leg.json", "leg.atlas"), {.at = {400, 600}});
    EXPECT_EQ(stripeAt(game, {90, 400}), color::red);
    EXPECT_EQ(stripeAt(game, {90, 500}), color::red);
    EXPECT_EQ(stripeAt(game, {397.5f, 600}), color::red);
    EXPECT_EQ(game.count({"missing"}), 0);
}

} // namespace
} // namespace flockbash
