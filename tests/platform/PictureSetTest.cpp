#include "platform/scene/ProgressTimer.h"
#include "platform/skeleton/Skeleton.h"
#include "platform/storage/Assets.h"
#include "platform/storage/PropertyList.h"
#include "support/Game.h"
#include "support/Pixels.h"
#include "support/Stripes.h"
#include "support/TempFolder.h"

#include <SDL_image.h>

#include <algorithm>
#include <fstream>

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

/// The frames of a sheet's list, by name, each with its place in pixels.
std::vector<std::pair<std::string, SDL_Rect>> framesOf(const std::string& list) {
    std::string why;
    const std::optional<PropertyList> parsed = PropertyList::parse(list, why);
    EXPECT_TRUE(parsed) << why;
    std::vector<std::pair<std::string, SDL_Rect>> frames;
    for (const auto& [name, place] : parsed ? (*parsed)["frames"].entries : decltype(parsed->entries){}) {
        const auto number = [&](const char* key) { return static_cast<int>(place[key].number()); };
        frames.push_back({name, SDL_Rect{number("x"), number("y"), number("width"), number("height")}});
    }
    return frames;
}

/// The built 2x sheet of the main menu packed anew in columns of at most `height` pixels, the widest
/// frames first and each in the first column with room, each with the two pixels of its edge that the
/// builder repeats around it; and its list to match. Gives its size.
SDL_Point repackMainSheet(const TempFolder& assets, int height) {
    constexpr int edge = 2;
    const SdlHandle<SDL_Surface> sheet(IMG_Load((assets / "2x/img_main.png").c_str()));
    if (!sheet) {
        ADD_FAILURE() << SDL_GetError();
        return {};
    }
    std::vector<std::pair<std::string, SDL_Rect>> frames = framesOf(assets.read("2x/img_main.plist"));
    std::ranges::stable_sort(frames, std::ranges::greater(),
                             [](const auto& frame) { return frame.second.w; });
    // Each column's left and the height it has filled.
    std::vector<SDL_Point> columns;
    std::vector<std::pair<std::string, SDL_Rect>> placed;
    SDL_Point size{0, 0};
    for (const auto& [name, from] : frames) {
        auto column = std::ranges::find_if(
            columns, [&](const SDL_Point& column) { return column.y + from.h + 2 * edge <= height; });
        if (column == columns.end()) {
            columns.push_back({size.x, 0});
            column = std::prev(columns.end());
            size.x += from.w + 2 * edge;
        }
        placed.push_back({name, SDL_Rect{column->x + edge, column->y + edge, from.w, from.h}});
        column->y += from.h + 2 * edge;
        size.y = std::max(size.y, column->y);
    }
    const SdlHandle<SDL_Surface> repacked(
        SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, sheet->format->format));
    SDL_SetSurfaceBlendMode(sheet.get(), SDL_BLENDMODE_NONE);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const SDL_Rect& from = frames[i].second;
        SDL_Rect source{from.x - edge, from.y - edge, from.w + 2 * edge, from.h + 2 * edge};
        SDL_Rect target{placed[i].second.x - edge, placed[i].second.y - edge, 0, 0};
        SDL_BlitSurface(sheet.get(), &source, repacked.get(), &target);
    }
    assets.write("2x/img_main.png", "");
    EXPECT_EQ(IMG_SavePNG(repacked.get(), (assets / "2x/img_main.png").c_str()), 0) << SDL_GetError();
    assets.write("2x/img_main.plist", sheetList(placed));
    return size;
}

/// Every frame of the main menu's sheet at its size, on as many screens as they take, in rows from the
/// bottom left, each on whole pixels.
std::vector<Pixels> drawMainSheet(const std::filesystem::path& assets) {
    std::ifstream file(assetsBesideProgram() / "2x/img_main.plist");
    const std::string list{std::istreambuf_iterator<char>(file), {}};
    std::vector<std::vector<std::pair<std::string, Vec2>>> screens(1);
    Vec2 at{};
    int row = 0;
    for (const auto& [name, place] : framesOf(list)) {
        // In points: half the built 2x frame, rounded up.
        const int width = (place.w + 1) / 2;
        const int height = (place.h + 1) / 2;
        if (at.x + static_cast<float>(width) > screenSize.width) {
            at = {0, at.y + static_cast<float>(row)};
            row = 0;
        }
        if (at.y + static_cast<float>(height) > screenSize.height) {
            screens.emplace_back();
            at = {};
            row = 0;
        }
        screens.back().push_back({name, at});
        at.x += static_cast<float>(width);
        row = std::max(row, height);
    }
    std::vector<Pixels> drawn;
    Game game({.assetFolder = assets, .scale = 2});
    for (const auto& frames : screens) {
        Layer& stage = game.openBlank();
        frameCache().addSheet("img_main");
        for (const auto& [name, place] : frames)
            stage.add(Sprite::fromFrame(name), {.at = place, .anchor = Vec2{}});
        drawn.push_back(Pixels::of(game.draw()));
    }
    return drawn;
}

// The 2x sheet's picture is packed by itself: one of another shape than twice its 1x one, but of no more
// pixels, that holds its list's frames draws each of them as the built one does.
TEST(Repacked2xSheet, OfAnotherShapeHoldingItsFramesIsDrawnAsTheBuiltOne) {
    const TempFolder assets;
    assets.mirror(assetsBesideProgram());
    const SDL_Point size = repackMainSheet(assets, 2560);
    const SdlHandle<SDL_Surface> oneX(IMG_Load((assetsBesideProgram() / "img_main.png").c_str()));
    ASSERT_TRUE(oneX);
    // Wider than twice the 1x one, yet with fewer pixels than four times it.
    ASSERT_GT(size.x, 2 * oneX->w);
    ASSERT_LT(std::int64_t{size.x} * size.y, std::int64_t{4} * oneX->w * oneX->h);

    const std::vector<Pixels> built = drawMainSheet(assetsBesideProgram());
    const std::vector<Pixels> repacked = drawMainSheet(assets.path());
    ASSERT_EQ(repacked.size(), built.size());
    for (std::size_t screen = 0; screen < built.size(); ++screen)
        EXPECT_TRUE(areSame(built[screen], repacked[screen])) << "screen " << screen;
}

} // namespace
} // namespace flockbash
