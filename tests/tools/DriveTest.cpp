/*
 * Plays a simulated game through the text commands of the drive tool and checks what comes back:
 * JSON answers, refused options and lines, and PNG shots. Single commands go through answerTo,
 * while scripts with awkward lines are read from a stream by runNextDriveCommand, one line a call.
 * Commands act on one running game, so the time in an answer counts the waits before it, and a
 * refused command shows itself by leaving that time alone. The last test plays the same scripts at
 * two scales, then compares node lists exactly and shots by their average colour.
 */
#include "drive/Script.h"
#include "platform/scene/Menu.h"
#include "platform/storage/Assets.h"
#include "support/Game.h"
#include "support/TempFolder.h"

#include <SDL_image.h>
#include <nlohmann/json.hpp>

#include <sstream>

namespace flockbash {
namespace {

using nlohmann::json;

// An answer that is not valid JSON makes parse throw, which fails the test, so each call here also
// checks the form of the answer.
json answerTo(Simulation& game, const std::string& command) {
    return json::parse(runDriveCommand(game, command));
}

SimulationOptions optionsOf(const std::vector<std::string>& arguments) {
    return parseDriveOptions(arguments);
}

/// A screen as the drive tool shows it: what `look` lists, and a shot.
struct Seen {
    std::string name;
    json nodes;
    std::filesystem::path shot;
};

/// Plays scripts in which "see NAME" looks at the screen and takes a shot of it.
std::vector<Seen> play(const std::string& scale, const std::vector<std::vector<std::string>>& scripts,
                       const TempFolder& folder) {
    std::vector<Seen> seen;
    for (const std::vector<std::string>& script : scripts) {
        // Each script gets a new game with the same seed, so no script depends on the one before
        // it, and the screens of two scales can be compared one to one.
        Game game(optionsOf(
            {"--seed", "7", "--set", "isOpening=true", "--set", "isTutorial=true", "--scale", scale}));
        for (const std::string& command : script) {
            // An error in a plain command is reported but does not stop the script, so later
            // failures may just follow from the first one reported.
            if (!command.starts_with("see ")) {
                EXPECT_FALSE(answerTo(game, command).contains("error")) << command;
                continue;
            }
            const std::string name = command.substr(4);
            const std::filesystem::path shot = folder / (name + "@" + scale + ".png");
            seen.push_back({name, answerTo(game, "look").at("nodes"), shot});
            // The answer is dropped here. A shot that failed leaves no picture, which the caller
            // meets as an empty handle from loadShot.
            answerTo(game, "shot " + shot.string());
        }
    }
    return seen;
}

using Picture = SdlHandle<SDL_Surface>;

// Gives an empty handle if the file cannot be loaded or converted, so callers must test it before
// use. The conversion fixes four bytes to a pixel in the order red, green, blue, alpha, whatever
// the PNG held; meanDifference relies on that when it reads pixels as Color.
Picture loadShot(const std::filesystem::path& file) {
    const Picture loaded(IMG_Load(file.c_str()));
    return Picture(loaded ? SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0) : nullptr);
}

/// The mean difference in each of red, green and blue between a shot and one `factor` times as large,
/// shrunk to its size by averaging each square of pixels.
std::array<double, 3> meanDifference(const SDL_Surface& small, const SDL_Surface& large, int factor) {
    // The pitch is the length of a row in bytes, padding included, so a row starts pitch / 4
    // pixels after the last. Using the width instead would slant the picture wherever rows are
    // padded.
    const auto at = [](const SDL_Surface& picture, int x, int y) {
        return static_cast<const Color*>(picture.pixels)[y * picture.pitch / 4 + x];
    };
    std::array<double, 3> total{};
    for (int y = 0; y < small.h; ++y) {
        for (int x = 0; x < small.w; ++x) {
            std::array<int, 3> sum{};
            for (int dy = 0; dy < factor; ++dy) {
                for (int dx = 0; dx < factor; ++dx) {
                    // With factor 2, pixel (3, 5) of the small picture is set against the square
                    // from (6, 10) to (7, 11) of the large one. The large picture must therefore
                    // be at least `factor` times as wide and as high.
                    const Color pixel = at(large, factor * x + dx, factor * y + dy);
                    sum[0] += pixel.r;
                    sum[1] += pixel.g;
                    sum[2] += pixel.b;
                }
            }
            const Color pixel = at(small, x, y);
            // Sums of 10, 20, 30 and 41 average 25.25, which against an own value of 25 adds 0.25.
            // The division is done in double to keep that fraction, and differences are added
            // without sign so that lighter and darker pixels do not cancel out.
            const std::array<int, 3> own{pixel.r, pixel.g, pixel.b};
            for (std::size_t channel = 0; channel < 3; ++channel)
                total[channel] +=
                    std::abs(static_cast<double>(sum[channel]) / (factor * factor) - own[channel]);
        }
    }
    for (double& channel : total)
        channel /= small.w * small.h;
    return total;
}

TEST(Drive, AnswersWithTheTimeTheSceneAndTheStore) {
    Game game(optionsOf({"--lang", "ja", "--set", "gold=12", "--set", "isRate=true"}));
    EXPECT_EQ(answerTo(game, "wait 0.5"),
              R"({"time": 0.5, "scene": "LogoScene", "fading": false, "events": []})"_json);
    // The values given as text come back typed, 12 as a number and true as a boolean.
    EXPECT_EQ(answerTo(game, "get gold")["value"], 12);
    EXPECT_EQ(answerTo(game, "get isRate")["value"], true);
    // `at` throws if the answer has no "value" at all. Square brackets would add a null there, and
    // the check would pass without the member.
    EXPECT_EQ(answerTo(game, "get nothing").at("value"), nullptr);
    EXPECT_EQ(util().langSuffix, "_ja");
}

TEST(Drive, ReportsEventsOnceAndListsWhatIsVisible) {
    Game game;
    Layer& stage = game.openBlank();
    // The sprite is itself visible but sits under a hidden node. Neither may be listed, or the
    // count of four below would not hold.
    stage.add(Node::create(), {.visible = false})->add(Sprite::fromFile("fire.png"));
    stage.add(Menu::create())
        ->add(MenuItem::create({40, 20},
                               [] {
                                   HostBridge::sendMessage("sendRank");
                                   HostBridge::sendMessage("sendBestRank", {{"score", "7"}});
                               }),
              {.at = {100, 50}, .scale = 2, .tag = 0, .name = "rank"});

    EXPECT_EQ(answerTo(game, "tap 100 50")["events"],
              R"([["host", "sendRank", {}], ["host", "sendBestRank", {"score": "7"}]])"_json);
    // The tap's answer has already handed over both messages, so the next answer must have an
    // empty list rather than repeat them.
    json look = answerTo(game, "look");
    EXPECT_EQ(look["events"], json::array());
    ASSERT_EQ(look["nodes"].size(), 4u);
    json& button = look["nodes"][3];
    EXPECT_EQ(button["parent"], look["nodes"][2]["id"]);
    // The ids are checked against each other above and then removed, so that the rest can be
    // compared whole, where one member too many would also fail. The size of 80 by 40 is the
    // item's 40 by 20 at scale 2.
    button.erase("id");
    button.erase("parent");
    EXPECT_EQ(
        button,
        R"({"x": 100, "y": 50, "w": 80, "h": 40, "opacity": 255, "name": "rank", "tag": 0, "enabled": true})"_json);
}

TEST(Drive, ABadCommandChangesNothing) {
    Game game;
    for (const char* command : {"", "dance", "wait", "wait -1", "wait nan", "wait 1 2", "tap 1 x",
                                "down -1 0 0", "\xff", "shot /no/such/folder/shot.png", "shot /dev/full"}) {
        // "\xff" is not valid UTF-8, yet its answer must still parse as JSON. /dev/full can be
        // opened but fails on writing, so it tests a later step of the shot than the folder that
        // does not exist.
        const json answer = answerTo(game, command);
        EXPECT_TRUE(answer.contains("error")) << command;
        EXPECT_EQ(answer["time"], 0) << command;
    }
    // "nan" reads as a number but compares false with any bound, so a check for "too small or too
    // large" would let it through. 8.001 lies just past the largest scale, which is accepted
    // below.
    for (const std::vector<std::string>& arguments : {std::vector<std::string>{"--seed"},
                                                      {"--lang", "de"},
                                                      {"--set", "gold"},
                                                      {"--fast"},
                                                      {"--scale"},
                                                      {"--scale", "0.9"},
                                                      {"--scale", "two"},
                                                      {"--scale", "nan"},
                                                      {"--scale", "inf"},
                                                      {"--scale", "8.001"},
                                                      {"--scale", "9"},
                                                      {"--scale", "1e30"}})
        EXPECT_THROW(optionsOf(arguments), std::invalid_argument) << arguments.back();
    // Its window, 1024 points tall, is then as tall as a texture may be.
    EXPECT_EQ(optionsOf({"--scale", "8"}).scale, 8);
}

// std::getline keeps a NUL, and a path cut short at it would be another file.
TEST(Drive, ALineHoldingANulIsRefusedAndDoesNothing) {
    const TempFolder folder;
    Game game;
    // Built by count, because a "\0" literal would be taken as an empty string.
    const std::string nul(1, '\0');
    std::istringstream script("shot " + (folder / "out").string() + nul + ".png\n" + "wait 1" + nul + "\n" +
                              "tap 307 512" + nul + "\n" + "get gold" + nul + "\n" + nul + "\nwait 0.5\n");
    for (int line = 0; line < 5; ++line) {
        const json answer = json::parse(runNextDriveCommand(game, script).value());
        EXPECT_EQ(answer.value("error", ""), "the line holds a NUL byte") << line;
        EXPECT_EQ(answer["time"], 0) << line;
        EXPECT_FALSE(answer.contains("value")) << line;
    }
    // Reaching exactly 0.5 shows that the refused "wait 1" spent no time and that the five bad
    // lines were read as five, leaving this one whole.
    EXPECT_EQ(json::parse(runNextDriveCommand(game, script).value())["time"], 0.5);
    EXPECT_EQ(folder.names(), std::set<std::string>{});
}

TEST(Drive, ReadsAScriptALineAtATimeAndRefusesALineLongerThanAnyCommand) {
    Game game;
    const auto padded = [](std::string command, std::size_t length) {
        command.resize(length, ' ');
        return command + '\n';
    };
    // The surplus of the overlong line must be dropped along with it. If it were read as a line of
    // its own, the answers after it would be one out of step.
    std::istringstream script(padded("wait 0.25", longestCommandLine) +
                              padded("wait 0.25", longestCommandLine + 1) + "\nwait 0.5");
    // the time after each line, and whether it is refused: the longest line, one byte longer, an empty
    // line, and a last line with no end
    for (const auto& [time, isRefused] :
         {std::pair{0.25, false}, {0.25, true}, {0.25, true}, {0.75, false}}) {
        const std::optional<std::string> answer = runNextDriveCommand(game, script);
        ASSERT_TRUE(answer) << time;
        const json parsed = json::parse(*answer);
        EXPECT_EQ(parsed["time"], time);
        EXPECT_EQ(parsed.contains("error"), isRefused) << parsed;
    }
    EXPECT_FALSE(runNextDriveCommand(game, script));
}

TEST(Drive, AScaleThatNoWindowCouldHaveIsAnErrorAtTheShot) {
    const TempFolder folder;
    // The command line refuses one, but a simulation may be given any.
    Game game({.scale = 1e9});
    // The game starts even at this scale; the failure comes as an ordinary answer when the shot
    // needs its window, and no file may be left behind.
    const json answer = answerTo(game, "shot " + (folder / "shot.png").string());
    EXPECT_TRUE(answer.value("error", "").starts_with("cannot open a window")) << answer;
    EXPECT_FALSE(std::filesystem::exists(folder / "shot.png"));
}

TEST(Drive, AShotIsAPngOfTheWholeScreenAtTheScale) {
    const TempFolder folder;
    // Width and height as a PNG stores them, four bytes each with the highest first: 0x0266 by
    // 0x0400 is 614 by 1024, and at 1.5 it is 921 by 1536. The length of 8 is given because the
    // strings hold NULs.
    for (const auto& [scale, size] : {std::pair{"1", std::string("\0\0\x02\x66\0\0\x04\0", 8)},
                                      {"1.5", std::string("\0\0\x03\x99\0\0\x06\0", 8)},
                                      {"2", std::string("\0\0\x04\xcc\0\0\x08\0", 8)}}) {
        Game game(optionsOf({"--scale", scale}));
        answerTo(game, "shot " + (folder / "a shot.png").string());
        // The first 12 bytes are the signature and the length of the first chunk; its name and the
        // two sizes make up the next 12.
        EXPECT_EQ(folder.read("a shot.png").substr(12, 12), "IHDR" + size) << scale;
    }
}

TEST(Drive, AScriptOverDamagedPicturesGivesTheSameAnswersInEveryRun) {
    const TempFolder assets;
    assets.mirror(assetsBesideProgram());
    // Cut short, they fail only once they have been read almost whole, on a decoding thread.
    for (const char* file : {"2x/title.png", "2x/img_main.png"}) {
        const std::string whole = assets.read(file);
        assets.write(file, whole.substr(0, whole.size() * 9 / 10));
    }
    std::vector<std::string> script(100, "wait 0.05");
    // The waits add up to 5 seconds, and the tap falls after 70 of them, at 3.5 seconds.
    script.insert(script.begin() + 70, "tap 307 512");
    std::vector<std::string> runs;
    for (int run = 0; run < 5; ++run) {
        SimulationOptions options =
            optionsOf({"--seed", "7", "--set", "isOpening=true", "--set", "isTutorial=true", "--scale", "2"});
        options.assetFolder = assets.path();
        Simulation game(options);
        std::string answers;
        for (const std::string& command : script)
            answers += runDriveCommand(game, command) + "\n";
        runs.push_back(answers);
    }
    // Both pictures must be reported missing in the first run. Otherwise the runs could agree
    // simply because the damage was not noticed.
    for (const char* file : {"2x/title.png", "2x/img_main.png"})
        EXPECT_NE(runs.front().find(std::string(R"(["missing",")") + file), std::string::npos) << file;
    for (std::size_t run = 1; run < runs.size(); ++run) {
        // On a difference, the message shows at most the last 300 characters that still agree: for
        // one at 1000, those from 700 on, and for one at 120, all 120.
        const auto [first, other] = std::ranges::mismatch(runs.front(), runs[run]);
        EXPECT_EQ(first, runs.front().end())
            << "run " << run << " differs after "
            << runs.front()
                   .substr(0, static_cast<std::size_t>(first - runs.front().begin()))
                   .substr(std::max<std::ptrdiff_t>(0, first - runs.front().begin() - 300));
    }
}

TEST(Drive, AtScale2EveryScreenHasTheSameNodesAndShrinksToItsShotAt1) {
    const std::vector<std::string> battle{"wait 5",        "see title",   "tap 307 512", "wait 3",
                                          "see main menu", "tap 307 495", "wait 3",      "tap 600 10",
                                          "wait 1",        "tap 307 170", "tap 307 854", "wait 6",
                                          "tap 130 300",   "tap 200 250", "wait 0.3",    "see battle"};
    std::vector<std::string> run{"wait 5", "tap 307 512", "wait 3"};
    // Each swipe takes finger 0 from x 307 to 107 in three moves with short waits between, so the
    // game sees it travel over time rather than jump.
    for (int swipe = 0; swipe < 2; ++swipe)
        run.insert(run.end(), {"down 0 307 880", "move 0 257 880", "wait 0.02", "move 0 157 880", "wait 0.02",
                               "move 0 107 880", "up 0 107 880", "wait 1.5"});
    run.insert(run.end(), {"tap 307 495", "wait 3", "tap 600 10", "wait 1", "see run's heroes", "tap 307 78",
                           "wait 5", "tap 100 300", "tap 300 300", "tap 500 300", "wait 2", "see run"});

    const TempFolder folder;
    const std::vector<Seen> at1 = play("1", {battle, run}, folder);
    const std::vector<Seen> at2 = play("2", {battle, run}, folder);
    // Three screens from the battle script and two from the run. Being identical scripts, they put
    // the same screen at the same index in both lists.
    ASSERT_EQ(at1.size(), 5u);
    ASSERT_EQ(at2.size(), 5u);
    for (std::size_t screen = 0; screen < at1.size(); ++screen) {
        const std::string& name = at1[screen].name;
        const json& nodes = at1[screen].nodes;
        // Equal lengths are needed before the mismatch below, which reads the differing node from
        // both lists.
        ASSERT_EQ(nodes.size(), at2[screen].nodes.size()) << name;
        if (const auto differs = std::ranges::mismatch(nodes, at2[screen].nodes); differs.in1 != nodes.end())
            ADD_FAILURE() << name << ": " << differs.in1->dump() << " at scale 1, " << differs.in2->dump()
                          << " at scale 2";

        const Picture small = loadShot(at1[screen].shot);
        const Picture large = loadShot(at2[screen].shot);
        ASSERT_TRUE(small && large) << name;
        // meanDifference reads two large pixels for each small one across a row, so the width must
        // be exactly double first.
        ASSERT_EQ(large->w, 2 * small->w) << name;
        // Sharper outlines leave less than 2 in any channel on these screens; sprites drawn at twice their
        // size leave 40 or more, and nine-slice corners at twice theirs 2 to 12.
        for (const double difference : meanDifference(*small, *large, 2))
            EXPECT_LT(difference, 3) << name;
    }
}

} // namespace
} // namespace flockbash
