// Files that would hold the game up or cost it gigabytes: each is refused with one line, and the game goes
// on.

#include "core/Fonts.h"
#include "core/TextTable.h"
#include "platform/audio/Mixer.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/scene/Sprite.h"
#include "platform/skeleton/Skeleton.h"
#include "platform/storage/Assets.h"
#include "platform/text/Label.h"
#include "support/Child.h"
#include "support/Game.h"
#include "support/MissingLines.h"
#include "support/TempFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gmock/gmock.h>

#include <chrono>

namespace flockbash {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;

/// Reads one of every kind of file, with the pictures of that scale, and plays music and an effect.
void useEveryKind(const std::filesystem::path& assets, float scale) {
    // Before the game, as the desktop opens it. Opened after the decoding threads have started, now and
    // then it can convert nothing ("No conversion from source format to float available").
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const std::unique_ptr<Audio> mixer = openMixer(assets);
    Game game({.assetFolder = assets, .scale = scale});
    Layer& stage = game.openBlank();
    TextTable texts;
    texts.load("main");
    stage.add(Label::create("123", {.font = font::text}));
    stage.add(ParticleSystem::fromFile("SpookyPeas.plist", "star.png"));
    stage.add(Skeleton::create("sheep0.json", "sheep0.atlas"))->setAnimation("walk", true);
    stage.add(Sprite::fromFile("sheep_back.png"));
    game.wait(0.2);
    game.draw();
    mixer->playMusic("snd_back_play.mp3");
    mixer->playEffect("snd_click.mp3", false);
    // The parent counts the lines.
    game.events.clear();
}

/// Puts something in the place of a file of mirrored assets.
using Damage = std::function<void(const TempFolder& assets, const std::string& file)>;

Damage pipe() {
    return [](const TempFolder& assets, const std::string& file) {
        std::filesystem::remove(assets / file);
        mkfifo((assets / file).c_str(), 0600);
    };
}

Damage as(std::string contents) {
    return [=](const TempFolder& assets, const std::string& file) { assets.write(file, contents); };
}

/// The file itself, with blanks after it up to `bytes`: readers that took no notice of size would
/// read it well.
Damage paddedTo(std::uintmax_t bytes) {
    return [=](const TempFolder& assets, const std::string& file) {
        std::string contents = assets.read(file);
        contents.resize(bytes, ' ');
        assets.write(file, contents);
    };
}

/// The file itself, over and over, to at least `bytes`.
Damage repeatedTo(std::uintmax_t bytes) {
    return [=](const TempFolder& assets, const std::string& file) {
        const std::string once = assets.read(file);
        std::string contents;
        while (contents.size() < bytes)
            contents += once;
        assets.write(file, contents);
    };
}

/// The JSON file itself, with a value nested `depth` deep that its reader never looks at.
Damage nestedIn(int depth) {
    return [=](const TempFolder& assets, const std::string& file) {
        std::string contents = assets.read(file);
        contents.insert(contents.find('{') + 1,
                        "\"unused\": " + std::string(depth, '[') + std::string(depth, ']') + ", ");
        assets.write(file, contents);
    };
}

/// A sound of another kind: 0.1 s of silence as a WAVE file.
std::string wave() {
    const auto little = [](std::uint32_t value, int bytes) {
        std::string text;
        for (int i = 0; i < bytes; ++i)
            text += static_cast<char>(value >> (8 * i) & 0xff);
        return text;
    };
    const std::uint32_t samples = 800;
    return "RIFF" + little(36 + samples, 4) + "WAVEfmt " + little(16, 4) + little(1, 2) + little(1, 2) +
           little(8000, 4) + little(8000, 4) + little(1, 2) + little(8, 2) + "data" + little(samples, 4) +
           std::string(samples, '\x80');
}

/// An MP3 of `frames` silent frames of 8 kb/s at 8 kHz, each 72 bytes and 72 ms long.
std::string silentMp3(int frames) {
    std::string frame = "\xff\xe3\x18\xc0";
    frame.resize(72, '\0');
    std::string sound;
    for (int i = 0; i < frames; ++i)
        sound += frame;
    return sound;
}

struct Refusal {
    const char* file;
    Damage damage;
    const char* line;
    float scale = 1;
    /// The line that follows from it, if any.
    const char* next = nullptr;
};

void PrintTo(const Refusal& refusal, std::ostream* out) { *out << refusal.line; }

class RefusedFile : public testing::TestWithParam<Refusal> {};

TEST_P(RefusedFile, IsOneLineAndTheGameGoesOn) {
    const Refusal& refusal = GetParam();
    const TempFolder assets;
    assets.mirror(assetsBesideProgram());
    refusal.damage(assets, refusal.file);
    const ChildRun run = runInChild([&] { useEveryKind(assets.path(), refusal.scale); }, 30s);
    EXPECT_EQ(run.trouble, "");
    if (refusal.next)
        EXPECT_THAT(missingLines(run.log), ElementsAre(StartsWith(refusal.line), StartsWith(refusal.next)));
    else
        EXPECT_THAT(missingLines(run.log), ElementsAre(StartsWith(refusal.line)));
}

TEST(WholeAssets, AreReadWithoutALine) {
    for (const float scale : {1, 2}) {
        const ChildRun run = runInChild([&] { useEveryKind(assetsBesideProgram(), scale); }, 30s);
        EXPECT_EQ(run.trouble, "") << "at scale " << scale;
        EXPECT_THAT(missingLines(run.log), IsEmpty()) << "at scale " << scale;
    }
}

const std::string overListBound = "more than the " + std::to_string(largestListBytes) + " it may";

INSTANTIATE_TEST_SUITE_P(
    Lists, RefusedFile,
    testing::Values(
        Refusal{"img_game.plist", pipe(), "missing img_game.plist: it is a named pipe, not a file"},
        Refusal{"SpookyPeas.plist", pipe(), "missing SpookyPeas.plist: it is a named pipe, not a file"},
        Refusal{"img_game.plist", paddedTo(largestListBytes + 1),
                "missing img_game.plist: it holds 1048577 bytes, more than the 1048576 it may"},
        Refusal{"2x/img_game.plist", paddedTo(largestListBytes + 1), "missing 2x/img_game.plist: it holds ",
                2}));

INSTANTIATE_TEST_SUITE_P(
    Skeletons, RefusedFile,
    testing::Values(Refusal{"sheep0.json", pipe(), "missing sheep0.json: it is a named pipe, not a file"},
                    Refusal{"sheep0.json", paddedTo(largestListBytes + 1), "missing sheep0.json: it holds "},
                    Refusal{"sheep0.json", nestedIn(40), "missing sheep0.json: it is nested too deep"}));

INSTANTIATE_TEST_SUITE_P(
    Atlases, RefusedFile,
    testing::Values(
        Refusal{"sheep0.atlas", pipe(), "missing sheep0.atlas: it is a named pipe, not a file"},
        Refusal{"sheep0.atlas", paddedTo(largestListBytes + 1), "missing sheep0.atlas: it holds "},
        Refusal{"sheep0.atlas", nestedIn(40), "missing sheep0.atlas: it is nested too deep"},
        Refusal{"2x/sheep0.atlas", nestedIn(40), "missing 2x/sheep0.atlas: it is nested too deep", 2}));

INSTANTIATE_TEST_SUITE_P(Texts, RefusedFile,
                         testing::Values(Refusal{"txt_main.xml", pipe(),
                                                 "missing txt_main.xml: it is a named pipe, not a file"},
                                         Refusal{"txt_main.xml", paddedTo(largestListBytes + 1),
                                                 "missing txt_main.xml: it holds "}));

// Without its density of 3, the 2x sheep_back.png is not what its 1x one makes it.
constexpr const char* wrongSheepBack = "missing 2x/sheep_back.png: it is 300 x 300 pixels, where 2 times";

INSTANTIATE_TEST_SUITE_P(
    Densities, RefusedFile,
    testing::Values(Refusal{"2x/densities.json", pipe(),
                            "missing 2x/densities.json: it is a named pipe, not a file", 2, wrongSheepBack},
                    Refusal{"2x/densities.json", paddedTo(largestListBytes + 1),
                            "missing 2x/densities.json: it holds ", 2, wrongSheepBack},
                    Refusal{"2x/densities.json", nestedIn(40),
                            "missing 2x/densities.json: it is nested too deep", 2, wrongSheepBack}));

INSTANTIATE_TEST_SUITE_P(
    Effects, RefusedFile,
    testing::Values(Refusal{"snd_click.mp3", pipe(), "missing snd_click.mp3: it is a named pipe, not a file"},
                    Refusal{"snd_click.mp3", as(wave()), "missing snd_click.mp3: it is not an MP3"},
                    Refusal{"snd_click.mp3", as("ID3\x04\x00\x00\x00\x00\x00\x00" + wave()),
                            "missing snd_click.mp3: it is not an MP3"},
                    // 198 s, which the mixer would hold as 70 MB.
                    Refusal{"snd_click.mp3", as(silentMp3(2750)),
                            "missing snd_click.mp3: it lasts 198.0 s, more than the 12 an effect may"},
                    // A decoder looks for frames after the damage, and finds 144 s of them.
                    Refusal{"snd_click.mp3",
                            [](const TempFolder& assets, const std::string& file) {
                                assets.write(file, assets.read(file) + "damage" + silentMp3(2000));
                            },
                            "missing snd_click.mp3: its frames are broken"},
                    Refusal{"snd_click.mp3",
                            [](const TempFolder& assets, const std::string& file) {
                                assets.write(file, assets.read("snd_back_play.mp3"));
                            },
                            "missing snd_click.mp3: it holds 1454165 bytes, more than the 1048576 it may"}));

INSTANTIATE_TEST_SUITE_P(Music, RefusedFile,
                         testing::Values(Refusal{"snd_back_play.mp3", pipe(),
                                                 "missing snd_back_play.mp3: it is a named pipe, not a file"},
                                         Refusal{"snd_back_play.mp3", as(wave()),
                                                 "missing snd_back_play.mp3: it is not an MP3"},
                                         Refusal{"snd_back_play.mp3", repeatedTo(17 << 20),
                                                 "missing snd_back_play.mp3: it holds "}));

INSTANTIATE_TEST_SUITE_P(
    Fonts, RefusedFile,
    testing::Values(Refusal{"myfont.ttf", pipe(), "missing myfont.ttf: it is a named pipe, not a file"},
                    Refusal{"myfont.ttf", paddedTo(17 << 20), "missing myfont.ttf: it holds "}));

} // namespace
} // namespace flockbash
