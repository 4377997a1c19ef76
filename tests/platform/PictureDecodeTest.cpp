#include "platform/render/PictureDecoder.h"
#include "platform/scene/Sprite.h"
#include "platform/storage/Assets.h"
#include "support/Game.h"
#include "support/MissingLines.h"
#include "support/PictureKinds.h"
#include "support/Stripes.h"
#include "support/TempFolder.h"

#include <SDL_image.h>
#include <fcntl.h>
#include <sched.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gmock/gmock.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstring>
#include <map>
#include <mutex>
#include <system_error>
#include <thread>

namespace flockbash {
namespace {

using testing::HasSubstr;
using testing::StartsWith;

/// A picture as the game decoded its pictures when it still did so on the frame thread, all at once.
struct Reference {
    // Loads through SDL_image, converts to RGBA and multiplies the colours by their alpha, to give
    // the pixels that the decoder's result is compared with.
    explicit Reference(const std::filesystem::path& path) {
        const SdlHandle<SDL_Surface> loaded(IMG_Load(path.c_str()));
        pixels.reset(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
        // Read from the surface as loaded, since the converted one has 4 bytes a pixel whatever
        // the file held.
        isOpaque = loaded->format->BytesPerPixel == 3;
        if (!isOpaque) {
            // Rows of 4-byte pixels have no padding, so the whole surface can be walked as one run
            // of w x h colours.
            for (Color& pixel : std::span(static_cast<Color*>(pixels->pixels),
                                          static_cast<std::size_t>(pixels->w) * pixels->h))
                pixel = pixel.premultiplied();
        }
    }
    SdlHandle<SDL_Surface> pixels;
    bool isOpaque;
};

TEST(PictureDecoding, GivesEveryPictureOfBothSetsPixelForPixelAsBefore) {
    Game game;
    // `atOnce` keeps the size that the texture gives right after loading, which must already be
    // the final one.
    struct Loaded {
        std::string file;
        PictureSet set;
        Ref<Texture> texture;
        PixelSize atOnce;
    };
    // All pictures are asked for before the first is checked, so many can be on their way at the
    // same time.
    std::vector<Loaded> pictures;
    for (const PictureSet set : {PictureSet::OneX, PictureSet::TwoX}) {
        for (const auto& entry : std::filesystem::directory_iterator(assetPath("", set))) {
            const std::string file = entry.path().filename();
            if (file.ends_with(".png") || file.ends_with(".jpg")) {
                const Ref<Texture> texture = Texture::load(file, set);
                pictures.push_back({file, set, texture, {texture->width(), texture->height()}});
            }
        }
    }
    // Without this, a wrong or empty folder would let the loop below pass with nothing compared.
    ASSERT_GT(pictures.size(), 50U);
    for (const Loaded& picture : pictures) {
        SCOPED_TRACE(placeInSet(picture.file, picture.set));
        const Reference before(assetPath(picture.file, picture.set));
        EXPECT_EQ(picture.atOnce.width, before.pixels->w);
        EXPECT_EQ(picture.atOnce.height, before.pixels->h);
        EXPECT_EQ(picture.texture->density(), densityOf(picture.file, picture.set));
        EXPECT_EQ(picture.texture->isOpaque(), before.isOpaque);
        const SDL_Surface* decoded = picture.texture->pixels();
        ASSERT_TRUE(decoded);
        // The sizes must match before the bytes are compared, or the comparison could read past
        // the end of the smaller surface.
        ASSERT_EQ(decoded->w, before.pixels->w);
        ASSERT_EQ(decoded->h, before.pixels->h);
        EXPECT_EQ(std::memcmp(decoded->pixels, before.pixels->pixels,
                              static_cast<std::size_t>(decoded->h) * decoded->pitch),
                  0);
    }
    EXPECT_EQ(game.count({"missing"}), 0);
}

/// The logo screen's pictures, side by side, at 2x, each from `frameOf`.
void drawLogoPictures(Game& game, const std::function<Ref<const SpriteFrame>(const std::string&)>& frameOf,
                      const std::filesystem::path& shot) {
    // Both the tested and the expected shot are drawn by this one function, so the two can differ
    // only through what `frameOf` returns.
    Layer& stage = game.openBlank();
    stage.add(Sprite::create(frameOf("back_op.jpg")), {.at = screenCentre});
    stage.add(Sprite::create(frameOf("guard.png")), {.at = {307, 200}});
    stage.add(Sprite::create(frameOf("title.png")), {.at = {307, 800}});
    // At half opacity the pictures below show through, so the shot also depends on how this one
    // blends with them.
    stage.add(Sprite::create(frameOf("plenko_logo.jpg")), {.at = screenCentre})->setOpacity(128);
    game.shot(shot);
}

// Held, no thread starts on the pictures, and the frame decodes them itself; otherwise it waits for those
// that a thread is still decoding.
TEST(PictureDecoding, AScreenDrawnBeforeItsPicturesAreDecodedWaitsAndThenShowsThem) {
    const TempFolder shots;
    for (const bool isHeld : {true, false}) {
        SCOPED_TRACE(isHeld ? "held" : "not held");
        Game game({.scale = 2});
        pictureDecoder().hold(isHeld);
        drawLogoPictures(
            game,
            [](const std::string& file) {
                // The logo screen has loaded them already, before the hold.
                textureCache().remove(file);
                // Asks for the picture anew, as the line above dropped the cached one. The shot
                // follows with no step in between, so drawing has to wait for the pixels.
                return textureCache().get(file);
            },
            shots / "waited.png");
        drawLogoPictures(
            game,
            [](const std::string& file) {
                // Reads and decodes on the spot, past both the cache and the decoder's queue, to
                // give the expected shot.
                PictureFile picture = readPictureFile(assetPath(file, PictureSet::TwoX), file);
                DecodedPicture decoded = decodePicture(picture);
                const auto texture = std::make_shared<Texture>(std::move(decoded.pixels), decoded.isOpaque,
                                                               densityOf(file, PictureSet::TwoX));
                return std::make_shared<SpriteFrame>(
                    SpriteFrame{file, texture, {{}, {texture->width(), texture->height()}}});
            },
            shots / "decoded at once.png");
        // Compares the two files byte for byte, so a single differing pixel fails.
        EXPECT_EQ(shots.read("waited.png"), shots.read("decoded at once.png"));
        pictureDecoder().hold(false);
    }
}

// Nothing is expected explicitly: the test passes when each Game ends without hanging or crashing
// after a single step. Three rounds give an unlucky timing more chances to show.
TEST(PictureDecoding, StopsWithTheGameWhilePicturesAreStillOnTheirWay) {
    for (int i = 0; i < 3; ++i) {
        Game game({.stored = {{"isOpening", true}}, .scale = 2});
        game.step();
    }
}

// `of` turns the bytes of a good picture into those of a bad one, and may ignore them and make up
// its own. `reason` is text that the reported line must contain.
struct Damage {
    const char* what;
    std::function<std::string(const std::string& whole)> of;
    const char* reason;
};

void PrintTo(const Damage& damage, std::ostream* out) { *out << damage.what; }

const Damage damages[] = {
    {"empty", [](const std::string&) { return ""; }, "it is not a picture"},
    {"cut short in its header", [](const std::string& whole) { return whole.substr(0, 20); },
     "it is not a picture: its header is cut short"},
    {"cut short", [](const std::string& whole) { return whole.substr(0, whole.size() / 2); },
     "it is not a picture"},
    {"not a picture", [](const std::string&) { return "\x01\xff{<garbage"; }, "it is not a picture"},
    {"claiming 60000 pixels a side", [](const std::string&) { return pngClaiming(60000, 60000); },
     "it is too large: 60000 x 60000 pixels"},
    // Any other kind is refused from its first bytes, before anything decodes it.
    {"a GIF", [](const std::string&) { return gif(); },
     "it is not a picture: it is neither a PNG nor a JPEG"},
    {"a BMP", [](const std::string& whole) { return convertedTo(whole, "bmp"); },
     "it is not a picture: it is neither a PNG nor a JPEG"},
    {"a PPM", [](const std::string&) { return binaryPpm(); },
     "it is not a picture: it is neither a PNG nor a JPEG"},
    {"a QOI", [](const std::string&) { return qoi(); },
     "it is not a picture: it is neither a PNG nor a JPEG"},
    {"an SVG", [](const std::string&) { return svg(); },
     "it is not a picture: it is neither a PNG nor a JPEG"},
    // Its decoder makes up the rest in grey, and takes K for alpha.
    {"a JPEG cut short",
     [](const std::string& whole) {
         // Within its coded pixels, past the tables.
         const std::string jpeg = convertedTo(whole, "jpg");
         // These two bytes mark the start of a JPEG's scan. Half of what follows is kept: in a
         // file of 1000 bytes with the mark at 600, the cut falls at 800.
         const std::size_t scan = jpeg.find("\xff\xda");
         return jpeg.substr(0, scan + (jpeg.size() - scan) / 2);
     },
     "it is not a picture: it is cut short"},
    {"a CMYK JPEG", [](const std::string&) { return cmykJpeg(); }, "it is a JPEG of 4 colour components"},
};

/// Striped pictures in both sets, where the 2x "wide.png" has 3 pixels a point, and a sheet of one.
struct StripedPictures : testing::TestWithParam<Damage> {
    // The game's own assets come first, so the striped files then take the place of any of the
    // same name. A 1x picture is 30 pixels square; the 2x ones are 60, or 90 for "wide.png".
    StripedPictures() {
        assets.mirror(assetsBesideProgram());
        for (const char* file : {"tile.png", "tiles.png", "wide.png"})
            writeStripes(assets, file, PictureSet::OneX, 1);
        writeStripes(assets, "2x/tile.png", PictureSet::TwoX, 2);
        writeStripes(assets, "2x/tiles.png", PictureSet::TwoX, 2);
        writeStripes(assets, "2x/wide.png", PictureSet::TwoX, 3);
        // Gives "wide.png" 3 pixels a point, so its 90 pixels measure 30 points, just as its 1x
        // picture does.
        assets.write("2x/densities.json", R"({"sheep_back.png": 3, "wide.png": 3})");
        // The two sheets list the same frame name at 30 and at 60 pixels, which is one size in
        // points.
        assets.write("tiles.plist", sheetList("tile", 30));
        assets.write("2x/tiles.plist", sheetList("tile", 60));
    }

    // Reads the good file and writes the damaged one over it, so it has to run after the
    // constructor and before the Game asks for the picture.
    void damage(const std::string& file) const { assets.write(file, GetParam().of(assets.read(file))); }

    /// Steps, without drawing, until the host has been told so much, or for a few seconds.
    static void stepUntilTold(Game& game, int lines) {
        // The decoder reports in its own time, so the wait is bounded: if a line never comes, the
        // caller's count fails instead of the test hanging.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (game.count({"missing"}) < lines && std::chrono::steady_clock::now() < deadline)
            game.step();
    }

    /// With the 2x pictures damaged: the 1x ones in their place, at the 2x size, each with one line.
    void expect1xStandsIn() const;

    TempFolder assets;
};

using DamagedPictures = StripedPictures;

// Shared by two suites, which differ only in their damages. All three 2x files get the same
// damage, so each must fail for a single picture, for one of 3 pixels a point and for a sheet.
void StripedPictures::expect1xStandsIn() const {
    for (const char* file : {"2x/tile.png", "2x/tiles.png", "2x/wide.png"})
        damage(file);
    // Capturing starts before the Game exists and ends after the block has destroyed it, so lines
    // written while it closes are included.
    testing::internal::CaptureStderr();
    {
        Game game({.assetFolder = assets.path(), .scale = 2});
        Layer& stage = game.openBlank();
        frameCache().addSheet("tiles");
        const Sprite* sprites[] = {stage.add(Sprite::fromFile("tile.png"), {.at = {100, 400}}),
                                   stage.add(Sprite::fromFile("wide.png"), {.at = {100, 500}}),
                                   stage.add(Sprite::fromFrame("tile"), {.at = {100, 600}})};
        stepUntilTold(game, 3);
        // An exact count, because the wait above also ends when more lines than three have come.
        EXPECT_EQ(game.count({"missing"}), 3);
        for (const Sprite* sprite : sprites) {
            SCOPED_TRACE(*sprite->content().image);
            EXPECT_EQ(sprite->size(), Size(30, 30));
            EXPECT_EQ(stripeAt(game, sprite->position() + Vec2{-10, 0}), color::red);
            EXPECT_EQ(stripeAt(game, sprite->position()), green);
            EXPECT_EQ(stripeAt(game, sprite->position() + Vec2{10, 0}), blue);
        }
        // Checked after the drawing above, so a picture that is reported again when it is drawn
        // fails here.
        for (const char* file : {"2x/tile.png", "2x/tiles.png", "2x/wide.png"})
            EXPECT_EQ(game.count({"missing", file}), 1) << file;
        game.events.clear();
    }
    for (const std::string& line : missingLines(testing::internal::GetCapturedStderr())) {
        EXPECT_THAT(line, HasSubstr(GetParam().reason));
        EXPECT_THAT(line, HasSubstr(", so the 1x one stands in"));
    }
}

TEST_P(DamagedPictures, InThe2xSetAreReplacedByThe1xOnesAtTheSameSizeWithOneLine) { expect1xStandsIn(); }

TEST_P(DamagedPictures, InThe1xSetAreOneLineAndShowNothing) {
    damage("tile.png");
    testing::internal::CaptureStderr();
    {
        Game game({.assetFolder = assets.path()});
        Layer& stage = game.openBlank();
        const Sprite* sprite = stage.add(Sprite::fromFile("tile.png"), {.at = {100, 400}});
        stepUntilTold(game, 1);
        EXPECT_EQ(game.count({"missing", "tile.png"}), 1);
        // Black is the blank screen showing through, as there is no other set to fall back on from
        // 1x.
        EXPECT_EQ(stripeAt(game, sprite->position() + Vec2{-10, 0}), color::black);
        EXPECT_EQ(game.count({"missing"}), 1);
        game.events.clear();
    }
    // The list must have exactly this one line, starting with the file's name and the reason.
    EXPECT_THAT(missingLines(testing::internal::GetCapturedStderr()),
                testing::ElementsAre(StartsWith(std::string("missing tile.png: ") + GetParam().reason)));
}

INSTANTIATE_TEST_SUITE_P(, DamagedPictures, testing::ValuesIn(damages));

// Good pictures, but not what their 1x ones make them: 2x/tile.png must be 60 pixels square, 2x/wide.png
// 90, and 2x/tiles.png, a sheet, must hold its frame of 60 and have no more pixels than 60 x 60.
using Wrong2xPicture = StripedPictures;

TEST_P(Wrong2xPicture, IsReplacedByThe1xOneAtTheSameSizeWithOneLine) { expect1xStandsIn(); }

// Each case is written to all three files, so its size has to be wrong for each of them. 90 x 40
// is 3600 pixels, no more than the 60 x 60 allowed for the sheet, so there only its height of 40,
// too low for a frame of 60, gives it away.
INSTANTIATE_TEST_SUITE_P(
    , Wrong2xPicture,
    testing::Values(
        Damage{"of one pixel", [](const std::string&) { return plainPng(1, 1); }, "it is 1 x 1 pixels, "},
        Damage{"of the 1x size", [](const std::string&) { return plainPng(30, 30); },
               "it is 30 x 30 pixels, "},
        Damage{"a pixel too large", [](const std::string&) { return plainPng(91, 91); },
               "it is 91 x 91 pixels, "},
        Damage{"of fewer pixels, but too low for the frame",
               [](const std::string&) { return plainPng(90, 40); }, "it is 90 x 40 pixels, "},
        Damage{"claiming the largest size over a broken body",
               [](const std::string&) { return pngClaiming(8192, 8192); }, "it is 8192 x 8192 pixels, "}));

// Each set's sheet is laid out by itself, so the 1x picture stretched is not the 2x one: where the 2x
// picture fails only once it is decoded, each frame of the 1x sheet is put in its 2x place.
TEST(DamagedSheet, In2xSetShowsEachFrameFromThe1xSheet) {
    const TempFolder assets;
    assets.mirror(assetsBesideProgram());
    // Red fills x 0 to 10 and blue x 20 to 30 of the 1x picture, which are the two frames listed
    // next.
    writeStripes(assets, "pair.png", PictureSet::OneX, 1);
    assets.write("pair.plist", sheetList({{"red", {0, 0, 10, 30}}, {"blue", {20, 0, 10, 30}}}));
    // The header claims the expected 60 x 60, so the picture passes the size check and fails only
    // once it is decoded.
    assets.write("2x/pair.png", pngClaiming(60, 60));
    // The 2x sheet has the frames elsewhere: red at 40 and blue at 0. The 1x picture merely
    // stretched to 60 would show blue where red is asked for.
    assets.write("2x/pair.plist", sheetList({{"red", {40, 0, 20, 60}}, {"blue", {0, 0, 20, 60}}}));
    Game game({.assetFolder = assets.path(), .scale = 2});
    Layer& stage = game.openBlank();
    frameCache().addSheet("pair");
    for (const auto& [frame, color] : {std::pair{"red", color::red}, std::pair{"blue", blue}}) {
        const Sprite* sprite = stage.add(Sprite::fromFrame(frame), {.at = {100, 400}});
        EXPECT_EQ(sprite->size(), Size(10, 30)) << frame;
        EXPECT_EQ(stripeAt(game, sprite->position()), color) << frame;
        // 12 above the centre is still inside a frame 30 high, whose edge is at 15, so the frame
        // must be filled along its height and not just in its middle.
        EXPECT_EQ(stripeAt(game, sprite->position() + Vec2{0, 12}), color) << frame;
    }
    EXPECT_EQ(game.count({"missing", "2x/pair.png"}), 1);
    EXPECT_EQ(game.count({"missing"}), 1);
    game.events.clear();
}

/// Puts something else where the picture was.
struct Swap {
    const char* what;
    std::function<void(const TempFolder& assets, const std::string& file)> into;
};

void PrintTo(const Swap& swap, std::ostream* out) { *out << swap.what; }

class SwappedPicture : public testing::TestWithParam<Swap> {};

// The 1x pictures are swapped for another while the decoder is held, after they were asked for: what is
// drawn is what was there when they were, and nothing opens what came after.
TEST_P(SwappedPicture, IsDrawnAsItWasWhenItWasAskedFor) {
    TempFolder assets;
    assets.mirror(assetsBesideProgram());
    writeStripes(assets, "tile.png", PictureSet::OneX, 1);
    writeStripes(assets, "tiles.png", PictureSet::OneX, 1);
    assets.write("tiles.plist", sheetList("tile", 30));
    Game game({.assetFolder = assets.path()});
    Layer& stage = game.openBlank();
    // Held before anything is asked for, so no thread can decode a picture before the swap below.
    pictureDecoder().hold(true);
    frameCache().addSheet("tiles");
    const Sprite* sprites[] = {stage.add(Sprite::fromFile("tile.png"), {.at = {100, 400}}),
                               stage.add(Sprite::fromFrame("tile"), {.at = {100, 600}})};
    for (const char* file : {"tile.png", "tiles.png"})
        GetParam().into(assets, file);

    // Whoever opens a pipe there to read waits for a writer: this one, which tells.
    std::atomic<bool> isDone = false;
    // Set by the writer thread and read after it is joined; atomic, like `isDone`, since two
    // threads use them.
    std::atomic<bool> wasOpened = false;
    std::thread writer([&] {
        while (!isDone) {
            for (const char* file : {"tile.png", "tiles.png"}) {
                struct stat status {};
                // Skips what is not a pipe. A regular file can be opened for writing at any time,
                // which would say nothing about a reader.
                if (stat((assets / file).c_str(), &status) != 0 || !S_ISFIFO(status.st_mode))
                    continue;
                // Without blocking, a pipe opens for writing only when someone has it open for
                // reading, so success proves that the picture was opened again. It also lets that
                // reader go on, so the test fails instead of hanging.
                if (const int pipe = open((assets / file).c_str(), O_WRONLY | O_NONBLOCK); pipe >= 0) {
                    wasOpened = true;
                    close(pipe);
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    // Decoding starts only now, with the files already swapped, so the right colours can come only
    // from what was read before.
    pictureDecoder().hold(false);
    for (const Sprite* sprite : sprites) {
        SCOPED_TRACE(*sprite->content().image);
        EXPECT_EQ(sprite->size(), Size(30, 30));
        EXPECT_EQ(stripeAt(game, sprite->position() + Vec2{-10, 0}), color::red);
        EXPECT_EQ(stripeAt(game, sprite->position() + Vec2{10, 0}), blue);
    }
    // The writer loops until this is set, so it must come before the join.
    isDone = true;
    writer.join();
    EXPECT_FALSE(wasOpened);
    EXPECT_EQ(game.count({"missing"}), 0);
    game.events.clear();
}

INSTANTIATE_TEST_SUITE_P(, SwappedPicture,
                         testing::Values(Swap{"for a pipe",
                                              [](const TempFolder& assets, const std::string& file) {
                                                  std::filesystem::remove(assets / file);
                                                  // Opening a pipe to read blocks until there is a
                                                  // writer, so a decoder that went back to the file
                                                  // would be caught by the writer thread.
                                                  ASSERT_EQ(mkfifo((assets / file).c_str(), 0600), 0);
                                              }},
                                         Swap{"for a picture twice as large",
                                              [](const TempFolder& assets, const std::string& file) {
                                                  // Valid and striped in the same way, but 60 pixels
                                                  // square, so reading it again would show in the size
                                                  // or the colours.
                                                  writeStripes(assets, file, PictureSet::TwoX, 2);
                                              }},
                                         Swap{"for garbage",
                                              [](const TempFolder& assets, const std::string& file) {
                                                  assets.write(file, "\x01\xff{<garbage");
                                              }},
                                         Swap{"for nothing",
                                              [](const TempFolder& assets, const std::string& file) {
                                                  std::filesystem::remove(assets / file);
                                              }}));

// What is drawn takes its size from the header, long before the pixels come.
TEST(PictureDecoding, FailsWhereThePixelsAreNotOfTheSizeTheHeaderGave) {
    Game game;
    const std::string bytes = plainPng(30, 20);
    // The header is read from the same bytes, so the two agree and the picture decodes.
    PictureFile told{"tile.png", {.start = {.bytes = bytes}}, readPictureHeader(bytes)};
    EXPECT_TRUE(decodePicture(told).pixels);
    // Width and height change places, which leaves the number of pixels at 600. A check of the
    // total alone would miss it.
    PictureFile mistold{"tile.png", {.start = {.bytes = bytes}}, {.size = PixelSize{20, 30}}};
    const DecodedPicture decoded = decodePicture(mistold);
    EXPECT_FALSE(decoded.pixels);
    EXPECT_EQ(decoded.failure, "it is 30 x 20 pixels, where its header says 20 x 30 pixels");
}

TEST(PictureHeaders, GiveTheSizeOrRefuseWhatATextureCannotHoldBeforeDecoding) {
    // `failure` need only be the start of the message, so a short text such as "it is too large"
    // matches without its numbers. 8192 pixels a side is the most accepted, and 8193 on either
    // side is refused.
    const struct {
        std::string contents;
        std::optional<PixelSize> size;
        /// When there is no size.
        std::string failure;
    } cases[] = {
        {pngClaiming(8192, 8192), PixelSize{8192, 8192}, ""},
        {pngClaiming(60000, 60000), {}, "it is too large: 60000 x 60000 pixels"},
        {pngClaiming(8193, 16), {}, "it is too large"},
        {pngClaiming(0, 16), {}, "it is not a picture: its header gives no size"},
        {pngClaiming(16, 16).substr(0, 20), {}, "it is not a picture: its header is cut short"},
        {jpegClaiming(640, 480), PixelSize{640, 480}, ""},
        {jpegClaiming(60000, 60000), {}, "it is too large: 60000 x 60000 pixels"},
        {jpegClaiming(16, 8193), {}, "it is too large"},
        {jpegClaiming(640, 480).substr(0, 12), {}, "it is not a picture: its header is cut short"},
        {"\xff\xd8\xff\xda", {}, "it is not a picture: it has no frame header"},
        {jpegClaiming(640, 480, 1), PixelSize{640, 480}, ""},
        {jpegClaiming(640, 480, 4), {}, "it is a JPEG of 4 colour components, where the game draws 1 or 3"},
        // Their size would be told only by decoding, whatever it is; a few bytes claim gigabytes.
        {"GIF89a\x00\x80\x00\x80", {}, "it is not a picture: it is neither a PNG nor a JPEG"},
        {"P6\n30000 30000\n255\n", {}, "it is not a picture: it is neither a PNG nor a JPEG"},
        {"BM and an RLE body", {}, "it is not a picture: it is neither a PNG nor a JPEG"},
        {svg(), {}, "it is not a picture: it is neither a PNG nor a JPEG"},
        {"RIFF\x10\x00\x00\x00WEBPVP8 ", {}, "it is not a picture: it is neither a PNG nor a JPEG"},
        {"", {}, "it is not a picture: it is neither a PNG nor a JPEG"},
    };
    for (const auto& [contents, size, failure] : cases) {
        SCOPED_TRACE(testing::PrintToString(contents));
        const PictureHeader header = readPictureHeader(contents);
        // Stops this test on a mismatch, as the lines below read through both optionals.
        ASSERT_EQ(header.size.has_value(), size.has_value());
        if (size) {
            EXPECT_EQ(header.size->width, size->width);
            EXPECT_EQ(header.size->height, size->height);
        }
        // A header gives either a size or a failure, never both and never neither.
        EXPECT_EQ(header.failure.has_value(), !failure.empty());
        EXPECT_THAT(header.failure.value_or(""), StartsWith(failure));
    }
}

/// Two pixels square, as a stand-in decoder gives them.
DecodedPicture smallPicture() {
    // Stays this small whatever size the queued header claims, so a test can queue 8192 x 8192
    // pixels without using the memory.
    return {SdlHandle<SDL_Surface>(SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_RGBA32)),
            false,
            {}};
}

/// A decoder of its own with these limits, and a Game for the host it reports to.
struct OwnDecoder : testing::Test {
    // Runs before the members are destroyed, so the Game ends with no reported lines left.
    ~OwnDecoder() override { game.events.clear(); }

    void start(DecoderLimits limits) { decoder = std::make_unique<PictureDecoder>(std::move(limits)); }
    /// A picture that only the decoder's own decode function reads, by its name.
    Ref<PictureJob> queue(const std::string& name, PixelSize size = {2, 2}) {
        // There are no bytes here, just a name and a claimed size, so a test whose pictures must
        // succeed needs a `decode` that does without them.
        return decoder->decode(PictureFile{.name = name, .header = {.size = size}});
    }

    Game game;
    TempFolder folder;
    // Declared last and so destroyed first, while the Game it reports to still exists.
    std::unique_ptr<PictureDecoder> decoder;
};

/// A named pipe that nobody writes to: a read of it blocks until `release`.
struct StuckRead {
    explicit StuckRead(const std::filesystem::path& path) : path(path) { mkfifo(path.c_str(), 0600); }
    /// Blocks in the read of the picture named as the pipe is, and then fails.
    DecodedPicture operator()(const PictureFile& picture) const {
        // Pictures of any other name succeed at once, so a test can have one stuck picture among
        // good ones.
        if (picture.name != path.filename())
            return smallPicture();
        *hasStarted = true;
        // It is this opening that blocks: a pipe opened for reading waits until someone opens it
        // for writing.
        const int descriptor = open(path.c_str(), O_RDONLY);
        close(descriptor);
        return {.failure = "it was a pipe"};
    }
    /// Opens it for writing, and so ends the read.
    void release() const { close(open(path.c_str(), O_WRONLY)); }
    // Waits up to 500 x 10 ms = 5 s. Without it, a test could go on before a thread has taken the
    // picture, and nothing would be stuck.
    void waitUntilStarted() const {
        for (int tries = 0; !*hasStarted && tries < 500; ++tries)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ASSERT_TRUE(*hasStarted);
    }

    std::filesystem::path path;
    // Shared because the decoder gets a copy of this object: all copies set the same flag, and the
    // number of owners tells whether a copy is still held somewhere.
    std::shared_ptr<std::atomic<bool>> hasStarted = std::make_shared<std::atomic<bool>>(false);
};

using Clock = std::chrono::steady_clock;

TEST_F(OwnDecoder, GivesUpOnAPictureStuckInAReadAndEndsWithoutItsThread) {
    const struct {
        const char* what;
        /// Whatever waits for the stuck job, if anything.
        std::function<void(PictureDecoder&, PictureJob&)> wait;
        // The "missing" lines expected for the stuck picture. It is 0 where nobody waits, as
        // giving up is reported only to someone waiting.
        int lines;
    } cases[] = {
        {"a frame takes it",
         [](PictureDecoder& decoder, PictureJob& job) {
             EXPECT_THAT(decoder.take(job).failure, HasSubstr("it is still not read after"));
             // Said once.
             EXPECT_FALSE(decoder.take(job).pixels);
         },
         1},
        {"a frame finishes what is queued",
         [](PictureDecoder& decoder, PictureJob& job) {
             decoder.finishQueued();
             EXPECT_FALSE(decoder.take(job).pixels);
         },
         1},
        {"nothing waits for it", [](PictureDecoder&, PictureJob&) {}, 0},
    };
    for (const auto& [what, wait, lines] : cases) {
        SCOPED_TRACE(what);
        // The host is told of a name once.
        const std::string pipe = std::string(what) + ".png";
        const StuckRead stuck(folder / pipe);
        // The single thread is the one that gets stuck. A waiting frame gives up after 300 ms and
        // the decoder's end after 200 ms, far below the 3 s and 2 s allowed further down.
        start({.threads = 1,
               .longestDecode = std::chrono::milliseconds(300),
               .longestStop = std::chrono::milliseconds(200),
               .decode = stuck});
        const Ref<PictureJob> job = queue(pipe);
        // Until the thread is inside the read, the frame could take the job and block in the pipe
        // itself.
        stuck.waitUntilStarted();
        auto begun = Clock::now();
        wait(*decoder, *job);
        // The thread is stuck, and the frame decodes the rest itself.
        EXPECT_TRUE(decoder->take(*queue("good.png")).pixels);
        EXPECT_LT(Clock::now() - begun, std::chrono::seconds(3));
        EXPECT_EQ(game.count({"missing", pipe}), lines);
        game.events.clear();

        // Weak, so that watching the flag does not add an owner to the count below.
        const std::weak_ptr<std::atomic<bool>> heldByTheThread = stuck.hasStarted;
        begun = Clock::now();
        // Must return although the thread is still blocked, since the pipe is released only
        // afterwards.
        decoder.reset();
        EXPECT_LT(Clock::now() - begun, std::chrono::seconds(2));
        // Left to itself, it ends its read, finds the decoder gone and lets go of what it shared.
        stuck.release();
        // One owner is `stuck` itself; any more are copies that the thread or the decoder's shared
        // state still holds. The wait is bounded at 5 s.
        for (int tries = 0; heldByTheThread.use_count() > 1 && tries < 500; ++tries)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_EQ(heldByTheThread.use_count(), 1);
        // The events were cleared before the decoder ended, so this catches a line that the late
        // thread might still send.
        EXPECT_EQ(game.count({"missing"}), 0);
    }
}

TEST(PictureDecoderProcess, EndsWhileAThreadIsStuckInAReadForGood) {
    const TempFolder folder;
    // Runs in a process of its own, because what is tested is whether a whole process can exit; a
    // hang there leaves the test itself running.
    const pid_t child = fork();
    if (child == 0) {
        const StuckRead stuck(folder / "pipe.png");
        {
            // The block ends the decoder while its thread is stuck, and nobody ever opens the pipe
            // for writing. The exit that follows must not wait for that thread either.
            PictureDecoder decoder({.threads = 2, .decode = stuck});
            const Ref<PictureJob> job =
                decoder.decode(PictureFile{.name = "pipe.png", .header = {.size = PixelSize{2, 2}}});
            stuck.waitUntilStarted();
        }
        std::exit(0);
    }
    // Stays -1 until the child has been collected, which is how the code below tells a timeout
    // from an exit.
    int status = -1;
    // Looks without blocking, up to 1000 times at 10 ms, so a child that hangs costs 10 s at most.
    for (int tries = 0; tries < 1000 && waitpid(child, &status, WNOHANG) != child; ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (status == -1) {
        kill(child, SIGKILL);
        // Collects the killed child, which would otherwise remain as a zombie.
        waitpid(child, &status, 0);
        FAIL() << "still running after 10 s";
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

TEST_F(OwnDecoder, StartsWhatThreadsItCanWithTheFirstPictureAndDecodesOnTheFrameWhenNone) {
    for (const int allowed : {0, 1, 3, 4}) {
        SCOPED_TRACE(allowed);
        // Shared, as the function below is copied into the decoder and both sides have to see one
        // count.
        auto started = std::make_shared<int>(0);
        start({.threads = 4, .startThread = [=](std::function<void()> body) {
                   // Fails as std::thread does when the system has no more threads to give: with 3
                   // allowed, the fourth start throws.
                   if (*started == allowed)
                       throw std::system_error(EAGAIN, std::generic_category());
                   ++*started;
                   return std::thread(std::move(body));
               }});
        // Creating a decoder starts nothing; the threads come with the first picture.
        EXPECT_EQ(decoder->threadCount(), 0);
        testing::internal::CaptureStderr();
        std::vector<Ref<PictureJob>> jobs;
        // Six pictures are more than the four threads, and each has its own name though all read
        // one file.
        for (const int number : {1, 2, 3, 4, 5, 6})
            jobs.push_back(
                decoder->decode(readPictureFile(assetPath("title.png"), "title " + std::to_string(number))));
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(decoder->threadCount(), allowed);
        // Its end waits for those alone, and not for the one that could not start.
        EXPECT_EQ(decoder->threadsRunning(), allowed);
        if (allowed == 4) {
            EXPECT_EQ(said, "");
        } else {
            // One line in all, however many pictures follow the failed start.
            EXPECT_EQ(std::ranges::count(said, '\n'), 1) << said;
            EXPECT_THAT(said, HasSubstr(allowed == 0 ? "pictures are decoded on the frame thread"
                                                     : "on " + std::to_string(allowed) + " of 4 threads"));
            EXPECT_THAT(said, HasSubstr("Resource temporarily unavailable"));
        }
        decoder->finishQueued();
        // With no thread at all, every picture must still come out, decoded on the frame thread.
        for (const Ref<PictureJob>& job : jobs)
            EXPECT_TRUE(decoder->take(*job).pixels);
        decoder.reset();
    }
    EXPECT_EQ(game.count({"missing"}), 0);
}

TEST_F(OwnDecoder, FailsAPictureWhoseDecodingThrowsWithOneLineAndGoesOn) {
    for (const bool isHeld : {false, true}) {
        SCOPED_TRACE(isHeld ? "on the frame thread" : "on a thread");
        // The exception leaves `decode` on whichever thread runs it. Uncaught on a thread of the
        // decoder, it would end the whole program.
        start({.threads = 2, .decode = [](const PictureFile& picture) {
                   if (picture.name.starts_with("bad"))
                       throw std::bad_alloc();
                   return smallPicture();
               }});
        // While held, no thread takes a picture, so the `take` below decodes on the calling thread
        // and covers that path.
        decoder->hold(isHeld);
        // The host is told of a name once.
        const std::string name = isHeld ? "bad, held.png" : "bad.png";
        const Ref<PictureJob> bad = queue(name);
        const Ref<PictureJob> good = queue("good.png");
        EXPECT_EQ(decoder->take(*bad).failure, "it cannot be decoded: std::bad_alloc");
        // The good picture was queued after the bad one, so it proves that the decoder still works
        // after the exception.
        EXPECT_TRUE(decoder->take(*good).pixels);
        EXPECT_EQ(game.count({"missing", name}), 1);
        EXPECT_EQ(game.count({"missing"}), 1);
        game.events.clear();
        decoder.reset();
    }
}

TEST_F(OwnDecoder, DecodesNoMorePixelsAtOnceThanItsBudgetButALargerPictureAlone) {
    constexpr std::int64_t mega = 1 << 20;
    // Against a budget of 32 mega, pictures of 4096 x 4096 = 16 mega fit exactly two at a time.
    // One of 8192 x 8192 = 64 mega exceeds it and must run alone: a small one beside it would make
    // 65. Pictures of 1 mega are limited by the decoding threads alone, four and the frame's, so
    // 5.
    const struct {
        const char* what;
        std::vector<PixelSize> sizes;
        /// The most pixels decoded at once is within these.
        std::int64_t least;
        std::int64_t most;
    } cases[] = {
        {"two at a time", std::vector<PixelSize>(8, {4096, 4096}), 32 * mega, 32 * mega},
        {"the larger alone",
         {{1024, 1024}, {8192, 8192}, {1024, 1024}, {8192, 8192}, {1024, 1024}},
         64 * mega,
         64 * mega},
        // On the four threads and the frame's.
        {"small ones side by side", std::vector<PixelSize>(8, {1024, 1024}), 2 * mega, 5 * mega},
    };
    for (const auto& [what, sizes, least, most] : cases) {
        SCOPED_TRACE(what);
        // Counts the claimed pixels being decoded now and remembers the highest total. The mutex
        // guards all of it, as several threads enter and leave.
        struct Watch {
            std::mutex mutex;
            std::map<std::string, std::int64_t> pixels;
            std::int64_t now = 0;
            std::int64_t most = 0;
        };
        auto watch = std::make_shared<Watch>();
        start({.threads = 4, .pixelBudget = 32 * mega, .decode = [=](const PictureFile& picture) {
                   {
                       const std::scoped_lock lock(watch->mutex);
                       watch->now += watch->pixels.at(picture.name);
                       watch->most = std::max(watch->most, watch->now);
                   }
                   // Sleeps without the lock, so that other decodes can overlap with this one and
                   // be counted with it.
                   std::this_thread::sleep_for(std::chrono::milliseconds(30));
                   const std::scoped_lock lock(watch->mutex);
                   watch->now -= watch->pixels.at(picture.name);
                   return smallPicture();
               }});
        std::vector<Ref<PictureJob>> jobs;
        for (std::size_t number = 0; number < sizes.size(); ++number) {
            const std::string name = std::to_string(number) + ".png";
            {
                // Threads may already be looking up earlier pictures while this one is added. It
                // must be in the map before it is queued, or `at` would throw.
                const std::scoped_lock lock(watch->mutex);
                watch->pixels[name] = std::int64_t{sizes[number].width} * sizes[number].height;
            }
            jobs.push_back(queue(name, sizes[number]));
        }
        // Both those that a frame takes and those decoded between frames count.
        EXPECT_TRUE(decoder->take(*jobs.back()).pixels);
        decoder->finishQueued();
        // The lower bound matters as well: a decoder that ran one picture at a time would stay
        // within the budget and still fail here.
        EXPECT_GE(watch->most, least);
        EXPECT_LE(watch->most, most);
        decoder.reset();
    }
}

TEST_F(OwnDecoder, StartsAThreadForEachProcessorOfTheAffinityBeyondOneAndNoMoreThanFour) {
    // One processor is left for the frame thread, but at least one thread is started and at most
    // four: 5 processors give 4 threads, and so do 16.
    const std::pair<int, int> counts[] = {{1, 1}, {2, 1}, {3, 2}, {5, 4}, {16, 4}};
    for (const auto& [processors, threads] : counts)
        EXPECT_EQ(decodingThreadsFor(processors), threads) << processors;

    cpu_set_t before;
    ASSERT_EQ(sched_getaffinity(0, sizeof before, &before), 0);
    for (const int allowed : {1, 3}) {
        // A machine, or a container, with too few processors leaves this round out; the loop below
        // would otherwise run past the end of the set.
        if (CPU_COUNT(&before) < allowed)
            continue;
        cpu_set_t some;
        CPU_ZERO(&some);
        // Takes the first `allowed` processors that are in the set, since their numbers need not
        // start at 0 or follow one another.
        for (int processor = 0, taken = 0; taken < allowed; ++processor) {
            if (CPU_ISSET(processor, &before)) {
                CPU_SET(processor, &some);
                ++taken;
            }
        }
        ASSERT_EQ(sched_setaffinity(0, sizeof some, &some), 0);
        EXPECT_EQ(usableProcessors(), allowed);
        start({});
        // Threads start with the first picture, so one has to be queued before they can be
        // counted.
        queue("good.png");
        EXPECT_EQ(decoder->threadCount(), decodingThreadsFor(allowed));
        decoder.reset();
        // Restored in each round, so that neither the next round nor the tests after it run on
        // fewer processors.
        ASSERT_EQ(sched_setaffinity(0, sizeof before, &before), 0);
    }
    game.events.clear();
}

} // namespace
} // namespace flockbash
