/*
 * Feeds the game damaged frame lists, atlases, density tables and pictures, and checks that a
 * fault is reported once and costs only what depends on it. A test works on a temporary mirror of
 * the assets, starts a Game there, and checks the "missing" events, the captured stderr lines or
 * both. The first suite also plays as far as RUN at 2x and compares nodes and screenshots with a
 * run on whole assets at 1x. The OwnPictures suites build small pictures, sheets and skeletons, so
 * that sizes and bounds are known exactly.
 */
#include "core/MyMenuItem.h"
#include "drive/Script.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/skeleton/Skeleton.h"
#include "platform/storage/Assets.h"
#include "support/Game.h"
#include "support/MissingLines.h"
#include "support/PictureKinds.h"
#include "support/TempFolder.h"

#include <SDL_image.h>
#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

namespace flockbash {
namespace {

using nlohmann::json;
using testing::ElementsAre;
using testing::StartsWith;

/// `open`, then `depth` times a level, `close` that many times, and the end.
std::string nested(const std::string& open, const std::string& level, const std::string& close, int depth,
                   const std::string& end) {
    std::string text = open;
    text.reserve(text.size() + depth * (level.size() + close.size()) + end.size());
    for (int i = 0; i < depth; ++i)
        text += level;
    for (int i = 0; i < depth; ++i)
        text += close;
    return text + end;
}

// Each opened tag is closed again, so the XML is well formed and only its depth is unusual. A
// level takes 25 characters with its closing tag, so 30,000 levels are about 750 KB and a million
// about 25 MB.
std::string deepList(int depth) {
    return nested(R"(<?xml version="1.0"?><plist version="1.0"><dict><key>frames</key>)",
                  "<dict><key>k</key>", "</dict>", depth, "</dict></plist>");
}

// A depth of 3 gives [[[]]].
std::string deepJson(int depth) { return nested("", "[", "]", depth, ""); }

/// The lines that the game wrote about missing things while `play` ran.
std::vector<std::string> missingLinesWhile(const std::function<void()>& play) {
    // Capture begins before play runs, so a Game made and destroyed inside play has its startup
    // and shutdown lines included. GoogleTest allows one capture of stderr at a time, so calls
    // must not nest.
    testing::internal::CaptureStderr();
    play();
    return missingLines(testing::internal::GetCapturedStderr());
}

using Picture = SdlHandle<SDL_Surface>;

// Gives null if the file cannot be loaded, which the test checks before comparing. The conversion
// makes a copy with the bytes of each pixel in the order red, green, blue, alpha, whatever the PNG
// held, so that worstDifference can read them as Color.
Picture loadShot(const std::filesystem::path& file) {
    const Picture loaded(IMG_Load(file.c_str()));
    return Picture(loaded ? SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0) : nullptr);
}

/// The largest mean difference in any of red, green and blue between a shot and one twice as large,
/// shrunk to its size, over squares of 64 pixels of the smaller one: a blank where a picture belongs
/// stands out in its square.
double worstDifference(const SDL_Surface& small, const SDL_Surface& large) {
    // Pixels are read without a bounds check, so the large picture must be at least twice as wide
    // and as high as the small one. The pitch is a row's length in bytes, padding included, hence
    // the division by the four bytes of a pixel.
    const auto at = [](const SDL_Surface& picture, int x, int y) {
        return static_cast<const Color*>(picture.pixels)[y * picture.pitch / 4 + x];
    };
    constexpr int square = 64;
    double worst = 0;
    // Whole squares only: a width of 614 gives nine of them, up to 576, and the strip beyond is
    // not compared.
    for (int top = 0; top + square <= small.h; top += square) {
        for (int left = 0; left + square <= small.w; left += square) {
            std::array<double, 3> total{};
            for (int y = top; y < top + square; ++y) {
                for (int x = left; x < left + square; ++x) {
                    const Color own = at(small, x, y);
                    std::array<int, 3> sum{};
                    // d walks the 2 x 2 pixels that cover one small pixel: offsets (0, 0), (1, 0),
                    // (0, 1) and (1, 1). Pixel (3, 5) is thus compared with the mean of (6, 10),
                    // (7, 10), (6, 11) and (7, 11).
                    for (int d = 0; d < 4; ++d) {
                        const Color pixel = at(large, 2 * x + d % 2, 2 * y + d / 2);
                        sum[0] += pixel.r;
                        sum[1] += pixel.g;
                        sum[2] += pixel.b;
                    }
                    total[0] += std::abs(sum[0] / 4.0 - own.r);
                    total[1] += std::abs(sum[1] / 4.0 - own.g);
                    total[2] += std::abs(sum[2] / 4.0 - own.b);
                }
            }
            // Averaged per square: 1024 of the 4096 pixels that are off by 200 give 50 here, but
            // would fade away in a mean over the whole shot.
            worst = std::max(worst, std::ranges::max(total) / (square * square));
        }
    }
    return worst;
}

/// A screen as the drive tool shows it.
struct Seen {
    json nodes;
    Picture shot;
};

/// Each screen that the player meets on the way to a run, looked at and shot.
std::vector<Seen> playToARun(const std::filesystem::path& assets, const std::string& scale,
                             const TempFolder& shots) {
    SimulationOptions options = parseDriveOptions(std::vector<std::string>{
        "--seed", "7", "--set", "isOpening=true", "--set", "isTutorial=true", "--scale", scale});
    options.assetFolder = assets;
    Game game(options);
    // The word "see" is no drive command: the loop below turns it into a look and a shot. Each
    // swipe goes 200 units to the left, from 307 to 107, in moves with short waits between them.
    std::vector<std::string> script{"wait 5", "see", "tap 307 512", "wait 3", "see"};
    for (int swipe = 0; swipe < 2; ++swipe)
        script.insert(script.end(), {"down 0 307 880", "move 0 257 880", "wait 0.02", "move 0 157 880",
                                     "wait 0.02", "move 0 107 880", "up 0 107 880", "wait 1.5"});
    script.insert(script.end(), {"tap 307 495", "wait 3", "tap 600 10", "wait 1", "see"});
    std::vector<Seen> seen;
    for (const std::string& command : script) {
        if (command != "see") {
            EXPECT_FALSE(json::parse(runDriveCommand(game, command)).contains("error")) << command;
            continue;
        }
        const std::filesystem::path file = shots / (std::to_string(seen.size()) + "@" + scale + ".png");
        const json look = json::parse(runDriveCommand(game, "look"));
        runDriveCommand(game, "shot " + file.string());
        seen.push_back({look.at("nodes"), loadShot(file)});
    }
    // The caller counts the lines.
    game.events.clear();
    return seen;
}

/// The title, the main menu and RUN's hero panel, from whole assets at 1x.
const std::vector<Seen>& wholeAt1() {
    static const TempFolder shots;
    // Filled on the first call and shared by the cases of the suite, so the whole run is played
    // once per process. The folder is declared first because the lambda writes its shots there.
    // Whole assets must give no missing lines, or the cases would be measured against a faulty
    // run.
    static const std::vector<Seen> seen = [] {
        std::vector<Seen> seen;
        EXPECT_THAT(missingLinesWhile([&] { seen = playToARun(assetsBesideProgram(), "1", shots); }),
                    testing::IsEmpty());
        return seen;
    }();
    return seen;
}

// One way to spoil a file, and the beginning of the line that it must cause. Contents that are not
// a link are written as they are, so the empty string leaves an empty file.
struct Damage {
    const char* file;
    /// "->" and a name puts a link there.
    std::string contents;
    const char* line;
};

// Cut to 40 characters, because a deep list runs to hundreds of thousands; PrintToString also
// escapes bytes that cannot be printed.
void PrintTo(const Damage& damage, std::ostream* out) {
    *out << damage.file << " as " << testing::PrintToString(damage.contents.substr(0, 40));
}

void damage(const TempFolder& assets, const Damage& damage) {
    // The old file goes first, since create_symlink fails if the name is taken. The target is
    // relative to the link's own folder: in 2x, "->title.png" points to itself, but
    // "->../title.png" to the 1x picture.
    std::filesystem::remove(assets / damage.file);
    if (damage.contents.starts_with("->"))
        std::filesystem::create_symlink(damage.contents.substr(2), assets / damage.file);
    else
        assets.write(damage.file, damage.contents);
}

class Damaged2xList : public testing::TestWithParam<Damage> {};

// The sheets of the main menu and of RUN, and the skeleton of the hero that wanders there and runs.
TEST_P(Damaged2xList, IsOneLineAndThe1xPairStandsInOnEveryScreen) {
    const TempFolder assets;
    assets.mirror(assetsBesideProgram());
    damage(assets, GetParam());
    const TempFolder shots;
    std::vector<Seen> seen;
    const std::vector<std::string> lines =
        missingLinesWhile([&] { seen = playToARun(assets.path(), "2", shots); });
    EXPECT_THAT(lines, ElementsAre(StartsWith(GetParam().line)));

    // Called only after the capture above has ended, because the first call captures stderr
    // itself.
    const std::vector<Seen>& whole = wholeAt1();
    ASSERT_EQ(seen.size(), whole.size());
    for (std::size_t screen = 0; screen < seen.size(); ++screen) {
        SCOPED_TRACE(testing::Message() << "screen " << screen);
        const json& nodes = whole[screen].nodes;
        // Finds the first node that differs. If the damaged run has fewer nodes, in2 is at its end
        // and the message says "nothing".
        if (const auto differs = std::ranges::mismatch(nodes, seen[screen].nodes); differs.in1 != nodes.end())
            ADD_FAILURE() << differs.in1->dump() << " when whole at 1x, "
                          << (differs.in2 != seen[screen].nodes.end() ? differs.in2->dump() : "nothing");
        ASSERT_TRUE(whole[screen].shot && seen[screen].shot);
        // Some difference is allowed, since edges are drawn finer at 2x. The limit of 12 is out of
        // 255 and holds for each square and colour.
        EXPECT_LT(worstDifference(*whole[screen].shot, *seen[screen].shot), 12);
    }
}

const std::string atlas0 = R"({"picture": "sheep0.png", "density": )";

// The lists are emptied, cut off, garbled, nested too deep, left without frames or linked to
// themselves; an atlas may also carry a density that is zero, negative, tiny or huge. Where the
// expected line ends at the colon, the reason after it is left open.
INSTANTIATE_TEST_SUITE_P(
    , Damaged2xList,
    testing::Values(
        Damage{"2x/img_main.plist", "", "missing 2x/img_main.plist: "},
        Damage{"2x/img_main.plist", "<?xml version=\"1.0\"?><plist><dict><key>frames</key><dict><key>house",
               "missing 2x/img_main.plist: "},
        Damage{"2x/img_main.plist", "\x01\xff{<garbage", "missing 2x/img_main.plist: "},
        Damage{"2x/img_main.plist", deepList(30'000), "missing 2x/img_main.plist: it is nested too deep"},
        Damage{"2x/img_main.plist", "<plist><dict/></plist>",
               "missing 2x/img_main.plist: it lists no frames"},
        Damage{"2x/img_main.plist", "->img_main.plist", "missing 2x/img_main.plist: it cannot be read: "},
        Damage{"2x/img_box.plist", "", "missing 2x/img_box.plist: "},
        Damage{"2x/img_box.plist", "->img_box.plist", "missing 2x/img_box.plist: it cannot be read: "},
        Damage{"2x/img_main.png", "->img_main.png", "missing 2x/img_main.png: it cannot be read: "},
        // Pictures that are whole, but not what their 1x ones make them: their 1x ones stand in.
        Damage{"2x/img_main.png", plainPng(1, 1), "missing 2x/img_main.png: it is 1 x 1 pixels, "},
        Damage{"2x/img_main.png", "->../img_main.png", "missing 2x/img_main.png: it is "},
        Damage{"2x/img_main.png", pngClaiming(8192, 8192),
               "missing 2x/img_main.png: it is 8192 x 8192 pixels, "},
        Damage{"2x/title.png", plainPng(1, 1), "missing 2x/title.png: it is 1 x 1 pixels, "},
        Damage{"2x/title.png", "->../title.png", "missing 2x/title.png: it is "},
        Damage{"2x/title.png", pngClaiming(8192, 8192), "missing 2x/title.png: it is 8192 x 8192 pixels, "},
        Damage{"2x/sheep0.png", plainPng(1, 1), "missing 2x/sheep0.png: it is 1 x 1 pixels, "},
        Damage{"2x/sheep0.png", "->../sheep0.png", "missing 2x/sheep0.png: it is "},
        Damage{"2x/sheep0.atlas", "", "missing 2x/sheep0.atlas: "},
        Damage{"2x/sheep0.atlas", atlas0 + "4, \"regions\": {\"ring1\": [2, 2, 3",
               "missing 2x/sheep0.atlas: "},
        Damage{"2x/sheep0.atlas", "\x01\xff{<garbage", "missing 2x/sheep0.atlas: "},
        Damage{"2x/sheep0.atlas", deepJson(30'000), "missing 2x/sheep0.atlas: "},
        Damage{"2x/sheep0.atlas", atlas0 + "4, \"regions\": {}}",
               "missing 2x/sheep0.atlas: it lists no regions"},
        Damage{"2x/sheep0.atlas", "->sheep0.atlas", "missing 2x/sheep0.atlas: it cannot be read: "},
        Damage{"2x/sheep0.atlas", atlas0 + "0, \"regions\": {\"ring1\": [2, 2, 392, 392]}}",
               "missing 2x/sheep0.atlas: its density"},
        Damage{"2x/sheep0.atlas", atlas0 + "-4, \"regions\": {\"ring1\": [2, 2, 392, 392]}}",
               "missing 2x/sheep0.atlas: its density"},
        Damage{"2x/sheep0.atlas", atlas0 + "0.001, \"regions\": {\"ring1\": [2, 2, 392, 392]}}",
               "missing 2x/sheep0.atlas: its density"},
        Damage{"2x/sheep0.atlas", atlas0 + "1e300, \"regions\": {\"ring1\": [2, 2, 392, 392]}}",
               "missing 2x/sheep0.atlas: its density"}));

/// A test's own pictures, one colour all over, beside the whole assets.
struct OwnPictures : testing::Test {
    // The body runs after assets has been made, although that is declared last. With the whole
    // game mirrored, the missing lines that a test sees come from its own files.
    OwnPictures() { assets.mirror(assetsBesideProgram()); }

    void writePicture(const std::string& file, int side) const {
        const Picture picture(SDL_CreateRGBSurfaceWithFormat(0, side, side, 32, SDL_PIXELFORMAT_RGBA32));
        SDL_FillRect(picture.get(), nullptr, SDL_MapRGBA(picture->format, 0, 0, 255, 255));
        assets.write(file, "");
        ASSERT_EQ(IMG_SavePNG(picture.get(), (assets / file).c_str()), 0) << SDL_GetError();
    }

    /// A sheet "tiles" of a 30 x 30 picture with its frames, each given as x, y, width and height.
    void writeSheet(const std::map<std::string, std::array<std::string, 4>>& frames) const {
        // The picture stays 30 x 30 whatever the frames claim, which is what puts some of them out
        // of bounds.
        writePicture("tiles.png", 30);
        std::string list = R"(<?xml version="1.0"?><plist version="1.0"><dict><key>frames</key><dict>)";
        // Places are strings, so that text that is no proper number, such as nan or thirty,
        // reaches the list as written.
        for (const auto& [name, place] : frames) {
            list += "<key>" + name + "</key><dict>";
            for (std::size_t i = 0; i < 4; ++i)
                list += "<key>" + std::string(std::array{"x", "y", "width", "height"}[i]) + "</key><real>" +
                        place[i] + "</real>";
            list += "</dict>";
        }
        assets.write("tiles.plist", list + "</dict></dict></plist>");
    }

    /// An arm of two parts, "hand" and "palm", whose places in a 30 x 30 picture are given.
    void writeArm(const std::string& hand, const std::string& palm) const {
        writePicture("arm.png", 30);
        assets.write("arm.atlas", R"({"picture": "arm.png", "density": 1, "regions": {"hand": )" + hand +
                                      R"(, "palm": )" + palm + "}}");
        // Palm sits 100 to the right of the root, so it would widen the box noticeably if it were
        // there. The fade track names it, so the animation also has to cope when the part is left
        // out.
        assets.write("arm.json", R"({"bones": [{"name": "root"}],
            "parts": [{"name": "hand", "bone": "root", "image": "hand"},
                      {"name": "palm", "bone": "root", "image": "palm", "x": 100}],
            "animations": {"fade": {"duration": 1, "tracks": [
                {"part": "palm", "property": "opacity", "keys": [[0, 1, "linear"], [1, 0, "linear"]]}]}}})");
    }

    TempFolder assets;
};

// WithParamInterface adds only the parameter. TestWithParam would bring in testing::Test a second
// time, beside the one from OwnPictures.
class BadFrame : public OwnPictures, public testing::WithParamInterface<std::array<std::string, 4>> {};

TEST_P(BadFrame, IsOneLineAndCountsAsMissing) {
    // A whole frame stands beside the bad one, to show that the rest of the sheet stays usable.
    writeSheet({{"good", {"0", "0", "30", "30"}}, {"bad", GetParam()}});
    const std::vector<std::string> lines = missingLinesWhile([&] {
        Game game({.assetFolder = assets.path()});
        Layer& stage = game.openBlank();
        frameCache().addSheet("tiles");
        EXPECT_EQ(stage.add(Sprite::fromFrame("bad"))->size(), Size(0, 0));
        EXPECT_EQ(stage.add(Sprite::fromFrame("good"))->size(), Size(30, 30));
        game.draw();
        EXPECT_EQ(game.count({"missing", "bad"}), 1);
        EXPECT_EQ(game.count({"missing"}), 1);
        game.events.clear();
    });
    EXPECT_THAT(lines, ElementsAre(StartsWith("missing bad: ")));
}

// The picture is 30 x 30. Besides values that are negative, zero, not finite, huge or not numbers,
// two frames of a fitting size overstep by their place: 20 + 30 is 50, and 1 + 30 is 31, one pixel
// too far.
INSTANTIATE_TEST_SUITE_P(, BadFrame,
                         testing::Values(std::array<std::string, 4>{"-1", "0", "30", "30"},
                                         std::array<std::string, 4>{"0", "0", "30", "-30"},
                                         std::array<std::string, 4>{"0", "0", "0", "30"},
                                         std::array<std::string, 4>{"0", "0", "nan", "30"},
                                         std::array<std::string, 4>{"0", "inf", "30", "30"},
                                         std::array<std::string, 4>{"0", "0", "30", "1e300"},
                                         std::array<std::string, 4>{"0", "0", "1500", "1500"},
                                         std::array<std::string, 4>{"20", "0", "30", "30"},
                                         std::array<std::string, 4>{"0", "1", "30", "30"},
                                         std::array<std::string, 4>{"0", "0", "30", "thirty"}));

TEST_F(OwnPictures, ASheetPictureSmallerThanItsListLosesTheFramesOutsideIt) {
    // writeSheet makes a 30 x 30 picture, which the next line replaces with a 10 x 10 one. The
    // frame "inside" fills that exactly, so reaching the edge still counts as within.
    writeSheet({{"inside", {"0", "0", "10", "10"}}, {"outside", {"0", "0", "30", "30"}}});
    writePicture("tiles.png", 10);
    Game game({.assetFolder = assets.path()});
    frameCache().addSheet("tiles");
    EXPECT_EQ(Sprite::fromFrame("inside")->size(), Size(10, 10));
    EXPECT_EQ(Sprite::fromFrame("outside")->size(), Size(0, 0));
    EXPECT_EQ(game.count({"missing", "outside"}), 1);
    EXPECT_EQ(game.count({"missing"}), 1);
    game.events.clear();
}

class BadRegion : public OwnPictures, public testing::WithParamInterface<const char*> {};

TEST_P(BadRegion, IsOneLineAndItsPartIsLeftOut) {
    writeArm("[0, 0, 10, 10]", GetParam());
    const std::vector<std::string> lines = missingLinesWhile([&] {
        Game game({.assetFolder = assets.path()});
        Skeleton& arm = *game.openBlank().add(Skeleton::create("arm.json", "arm.atlas"), {.at = {200, 200}});
        arm.setAnimation("fade", true);
        game.wait(0.5);
        // Hand alone is 10 x 10 around the root, from -5 to 5. With palm at x 100 the box would
        // reach 105.
        EXPECT_EQ(arm.localBox(), Rect({-5, -5}, {10, 10}));
        game.draw();
        EXPECT_EQ(game.count({"missing"}), 1);
        game.events.clear();
    });
    EXPECT_THAT(lines, ElementsAre(StartsWith("missing palm in arm.atlas: ")));
}

INSTANTIATE_TEST_SUITE_P(, BadRegion,
                         testing::Values("[-1, 0, 10, 10]", "[0, 0, -10, 10]", "[0, 0, 10, 0]",
                                         "[0, 0, 1e300, 10]", "[0, 0, 1500, 1500]", "[25, 0, 10, 10]",
                                         "[0, 21, 10, 10]"));

class BadAtlasDensity : public OwnPictures, public testing::WithParamInterface<const char*> {};

// Only the atlas says how large its picture's pixels are, so without a sound density it is broken.
TEST_P(BadAtlasDensity, BreaksThe1xAtlasWithOneLine) {
    writeArm("[0, 0, 10, 10]", "[10, 10, 10, 10]");
    assets.write("arm.atlas", R"({"picture": "arm.png", "density": )" + std::string(GetParam()) +
                                  R"(, "regions": {"hand": [0, 0, 10, 10], "palm": [10, 10, 10, 10]}})");
    const std::vector<std::string> lines = missingLinesWhile([&] {
        Game game({.assetFolder = assets.path()});
        Skeleton& arm = *game.openBlank().add(Skeleton::create("arm.json", "arm.atlas"));
        EXPECT_EQ(arm.localBox(), Rect());
        game.draw();
        EXPECT_EQ(game.count({"missing"}), 1);
        game.events.clear();
    });
    EXPECT_THAT(lines, ElementsAre(StartsWith("missing arm.atlas: its density")));
}

// Beyond zero and negative values, 1e-40 is below the normal range of a float and 1e300 is above
// its largest value, while 0.001 and 17 are ordinary numbers that must be refused as well.
INSTANTIATE_TEST_SUITE_P(, BadAtlasDensity, testing::Values("0", "-1", "0.001", "1e-40", "1e300", "17"));

class BadDensity : public OwnPictures, public testing::WithParamInterface<const char*> {};

TEST_P(BadDensity, IsOneLineAndThatPictureHasTheUsualOne) {
    writePicture("tile.png", 30);
    // 60 is twice 30, so tile.png is right at the usual density of 2. wide.png needs its listed 3,
    // since 90 / 3 is 30; its size below shows that the bad entry leaves the others in force.
    writePicture("2x/tile.png", 60);
    writePicture("wide.png", 30);
    writePicture("2x/wide.png", 90);
    assets.write("2x/densities.json",
                 R"({"sheep_back.png": 3, "tile.png": )" + std::string(GetParam()) + R"(, "wide.png": 3})");
    const std::vector<std::string> lines = missingLinesWhile([&] {
        Game game({.assetFolder = assets.path(), .scale = 2});
        Layer& stage = game.openBlank();
        EXPECT_EQ(stage.add(Sprite::fromFile("tile.png"))->size(), Size(30, 30));
        EXPECT_EQ(stage.add(Sprite::fromFile("wide.png"))->size(), Size(30, 30));
        EXPECT_EQ(game.count({"missing"}), 1);
        game.events.clear();
    });
    EXPECT_THAT(lines, ElementsAre(StartsWith("missing 2x/densities.json: ")));
}

INSTANTIATE_TEST_SUITE_P(, BadDensity, testing::Values("0", "-2", "1e-40", "0.1", "1e300", "17"));

/// Everything that reads a list, an atlas or a file by its name.
void useLists(Game& game) {
    Layer& stage = game.openBlank();
    frameCache().addSheet("img_main");
    stage.add(Sprite::fromFrame("house_home.png"));
    stage.add(Sprite::fromFile("sheep_back.png"));
    stage.add(MyMenuItem::create("shadow.png", {}));
    stage.add(ParticleSystem::fromFile("SpookyPeas.plist", "star.png"));
    stage.add(Skeleton::create("sheep0.json", "sheep0.atlas"))->setAnimation("walk", true);
    Util::playEffect("snd_click.mp3");
    game.wait(0.2);
    game.draw();
}

struct Unreadable {
    const char* file;
    /// Made when the case runs, since a deep one is megabytes that every other test would pay for.
    std::function<std::string()> contents;
    float scale;
    const char* line;
    /// The line that follows from it, if any.
    const char* next = nullptr;
};

// Leaves the contents out: printing them would mean building the megabytes that the function puts
// off.
void PrintTo(const Unreadable& damage, std::ostream* out) {
    *out << damage.file << " at scale " << damage.scale;
}

// Only the maker and the depth are kept; the text is built when the case calls the function.
std::function<std::string()> deep(std::string (*make)(int), int depth) {
    return [=] { return make(depth); };
}

// Keeps the pointer, not the text, so it must be given a literal or something that lives as long.
std::function<std::string()> as(const char* text) {
    return [=] { return std::string(text); };
}

// The 1x picture is 100 x 100 and the 2x one 300 x 300. At the listed density of 3 they agree; at
// the usual 2, 200 x 200 is expected.
const char* const wrongSheepBack =
    "missing 2x/sheep_back.png: it is 300 x 300 pixels, where 2 times the 1x one is 200 x 200, so the 1x one";

class UnreadableFile : public testing::TestWithParam<Unreadable> {};

// Nested far too deep, or a link to itself: one line, and neither a crash nor an exception.
TEST_P(UnreadableFile, IsOneLine) {
    const Unreadable& damaged = GetParam();
    const TempFolder assets;
    assets.mirror(assetsBesideProgram());
    damage(assets, {damaged.file, damaged.contents(), ""});
    std::vector<testing::Matcher<std::string>> expected{StartsWith(damaged.line)};
    if (damaged.next)
        expected.push_back(StartsWith(damaged.next));
    const std::vector<std::string> lines = missingLinesWhile([&] {
        Game game({.assetFolder = assets.path(), .scale = damaged.scale});
        useLists(game);
        useLists(game);
        EXPECT_EQ(game.count({"missing"}), static_cast<int>(expected.size()));
        game.events.clear();
    });
    EXPECT_THAT(lines, testing::ElementsAreArray(expected));
}

// The scale picks the set: the 1x files are tried at 1, the 2x ones at 2. A broken density table
// brings a second line, because sheep_back.png depends on it.
INSTANTIATE_TEST_SUITE_P(
    , UnreadableFile,
    testing::Values(
        Unreadable{"img_main.plist", deep(deepList, 30'000), 1,
                   "missing img_main.plist: it is nested too deep"},
        // Too large to be read at all.
        Unreadable{"img_main.plist", deep(deepList, 1'000'000), 1, "missing img_main.plist: it holds "},
        Unreadable{"SpookyPeas.plist", deep(deepList, 1'000'000), 1, "missing SpookyPeas.plist: it holds "},
        Unreadable{"sheep0.atlas", deep(deepJson, 1'000'000), 1, "missing sheep0.atlas: "},
        Unreadable{"2x/sheep0.atlas", deep(deepJson, 1'000'000), 2, "missing 2x/sheep0.atlas: "},
        // Without its density of 3, the 2x sheep_back.png is not what its 1x one makes it.
        Unreadable{"2x/densities.json", deep(deepJson, 1'000'000), 2,
                   "missing 2x/densities.json: ", wrongSheepBack},
        Unreadable{"img_main.plist", as("->img_main.plist"), 1,
                   "missing img_main.plist: it cannot be read: "},
        Unreadable{"shadow.png", as("->shadow.png"), 1, "missing shadow.png: "},
        Unreadable{"snd_click.mp3", as("->snd_click.mp3"), 1, "missing snd_click.mp3: it cannot be read: "},
        Unreadable{"2x/sheep_back.png", as("->sheep_back.png"), 2,
                   "missing 2x/sheep_back.png: it cannot be read: "},
        Unreadable{"2x/densities.json", as("->densities.json"), 2,
                   "missing 2x/densities.json: it cannot be read: ", wrongSheepBack}));

struct BrokenSheet {
    std::vector<std::string> broken;
    std::vector<std::string> removed;
    float scale;
    /// Whether a frame that no sheet has is still reported.
    bool isOtherFrameReported;
};

void PrintTo(const BrokenSheet& sheet, std::ostream* out) {
    *out << testing::PrintToString(sheet.broken) << " broken, " << testing::PrintToString(sheet.removed)
         << " removed, at scale " << sheet.scale;
}

class BrokenSheetList : public testing::TestWithParam<BrokenSheet> {};

// The frames of a sheet whose list is broken go unreported, and are told by the other set's list of it.
TEST_P(BrokenSheetList, SilencesOnlyTheFramesOfItsSheet) {
    const BrokenSheet& sheet = GetParam();
    const TempFolder assets;
    assets.mirror(assetsBesideProgram());
    for (const std::string& file : sheet.broken)
        assets.write(file, "\x01\xff{<garbage");
    for (const std::string& file : sheet.removed)
        std::filesystem::remove(assets / file);
    Game game({.assetFolder = assets.path(), .scale = sheet.scale});
    Layer& stage = game.openBlank();
    // Counted before a frame is asked for, so these reports are about the sheets themselves. There
    // may be more than one, as both sets can be broken.
    const int reported = game.count({"missing"});
    EXPECT_GE(reported, 1);
    stage.add(Sprite::fromFrame("box2.png"));
    stage.add(Sprite::fromFrame("no_frame.png"));
    EXPECT_EQ(game.count({"missing", "box2.png"}), 0);
    EXPECT_EQ(game.count({"missing", "no_frame.png"}), sheet.isOtherFrameReported ? 1 : 0);
    game.events.clear();
}

// A frame can be blamed on its sheet only if some list still tells which frames the sheet has.
// With one list whole, no_frame.png is known to be foreign and is reported; with neither, it might
// belong to the broken sheet, so it is not. In the fourth case only the 2x picture is removed, and
// the 2x list still serves.
INSTANTIATE_TEST_SUITE_P(, BrokenSheetList,
                         testing::Values(BrokenSheet{{"img_box.plist"}, {}, 1, true},
                                         BrokenSheet{{"img_box.plist", "2x/img_box.plist"}, {}, 1, false},
                                         BrokenSheet{{"img_box.plist"}, {"2x/img_box.plist"}, 1, false},
                                         BrokenSheet{{"img_box.plist"}, {"2x/img_box.png"}, 2, true},
                                         BrokenSheet{{"img_box.plist", "2x/img_box.plist"}, {}, 2, false}));

} // namespace
} // namespace flockbash
