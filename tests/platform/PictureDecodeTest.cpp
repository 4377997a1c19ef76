#include "platform/render/PictureDecoder.h"
#include "platform/scene/Sprite.h"
#include "platform/storage/Assets.h"
#include "support/Game.h"
#include "support/MissingLines.h"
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
    explicit Reference(const std::filesystem::path& path) {
        const SdlHandle<SDL_Surface> loaded(IMG_Load(path.c_str()));
        pixels.reset(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
        isOpaque = loaded->format->BytesPerPixel == 3;
        if (!isOpaque) {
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
    struct Loaded {
        std::string file;
        PictureSet set;
        Ref<Texture> texture;
        PixelSize atOnce;
    };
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
    Layer& stage = game.openBlank();
    stage.add(Sprite::create(frameOf("back_op.jpg")), {.at = screenCentre});
    stage.add(Sprite::create(frameOf("guard.png")), {.at = {307, 200}});
    stage.add(Sprite::create(frameOf("title.png")), {.at = {307, 800}});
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
                return textureCache().get(file);
            },
            shots / "waited.png");
        drawLogoPictures(
            game,
            [](const std::string& file) {
                DecodedPicture decoded = decodePicture(assetPath(file, PictureSet::TwoX));
                const auto texture = std::make_shared<Texture>(std::move(decoded.pixels), decoded.isOpaque,
                                                               densityOf(file, PictureSet::TwoX));
                return std::make_shared<SpriteFrame>(
                    SpriteFrame{file, texture, {{}, {texture->width(), texture->height()}}});
            },
            shots / "decoded at once.png");
        EXPECT_EQ(shots.read("waited.png"), shots.read("decoded at once.png"));
        pictureDecoder().hold(false);
    }
}

TEST(PictureDecoding, StopsWithTheGameWhilePicturesAreStillOnTheirWay) {
    for (int i = 0; i < 3; ++i) {
        Game game({.stored = {{"isOpening", true}}, .scale = 2});
        game.step();
    }
}

/// A PNG of only a header and its end, whose header claims that size.
std::string pngClaiming(std::uint32_t width, std::uint32_t height) {
    const auto crc = [](const std::string& bytes) {
        std::uint32_t value = 0xffffffff;
        for (const char byte : bytes) {
            value ^= static_cast<unsigned char>(byte);
            for (int bit = 0; bit < 8; ++bit)
                value = value >> 1 ^ (value & 1 ? 0xedb88320 : 0);
        }
        return ~value;
    };
    const auto word = [](std::uint32_t value) {
        return std::string{static_cast<char>(value >> 24), static_cast<char>(value >> 16),
                           static_cast<char>(value >> 8), static_cast<char>(value)};
    };
    const auto chunk = [&](const std::string& type, const std::string& data) {
        return word(static_cast<std::uint32_t>(data.size())) + type + data + word(crc(type + data));
    };
    return std::string("\x89PNG\r\n\x1a\n") +
           chunk("IHDR", word(width) + word(height) + std::string("\x08\x06\x00\x00\x00", 5)) +
           chunk("IDAT", std::string("\x78\x9c\x03\x00\x00\x00\x00\x01", 8)) + chunk("IEND", "");
}

/// A JPEG of a start and a frame header that claims that size.
std::string jpegClaiming(int width, int height) {
    const auto byte = [](int value) { return static_cast<char>(value); };
    return std::string{byte(0xff),
                       byte(0xd8),
                       byte(0xff),
                       byte(0xe0),
                       0,
                       4,
                       0,
                       0,
                       byte(0xff),
                       byte(0xc0),
                       0,
                       17,
                       8,
                       byte(height >> 8),
                       byte(height),
                       byte(width >> 8),
                       byte(width),
                       3};
}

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
};

/// Striped pictures in both sets, where the 2x "wide.png" has 3 pixels a point, and a sheet of one.
struct DamagedPictures : testing::TestWithParam<Damage> {
    DamagedPictures() {
        assets.mirror(assetsBesideProgram());
        for (const char* file : {"tile.png", "tiles.png", "wide.png"})
            writeStripes(assets, file, PictureSet::OneX, 1);
        writeStripes(assets, "2x/tile.png", PictureSet::TwoX, 2);
        writeStripes(assets, "2x/tiles.png", PictureSet::TwoX, 2);
        writeStripes(assets, "2x/wide.png", PictureSet::TwoX, 3);
        assets.write("2x/densities.json", R"({"sheep_back.png": 3, "wide.png": 3})");
        assets.write("tiles.plist", sheetList("tile", 30));
        assets.write("2x/tiles.plist", sheetList("tile", 60));
    }

    void damage(const std::string& file) const { assets.write(file, GetParam().of(assets.read(file))); }

    /// Steps, without drawing, until the host has been told so much, or for a few seconds.
    static void stepUntilTold(Game& game, int lines) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (game.count({"missing"}) < lines && std::chrono::steady_clock::now() < deadline)
            game.step();
    }

    TempFolder assets;
};

TEST_P(DamagedPictures, InThe2xSetAreReplacedByThe1xOnesAtTheSameSizeWithOneLine) {
    for (const char* file : {"2x/tile.png", "2x/tiles.png", "2x/wide.png"})
        damage(file);
    testing::internal::CaptureStderr();
    {
        Game game({.assetFolder = assets.path(), .scale = 2});
        Layer& stage = game.openBlank();
        frameCache().addSheet("tiles");
        const Sprite* sprites[] = {stage.add(Sprite::fromFile("tile.png"), {.at = {100, 400}}),
                                   stage.add(Sprite::fromFile("wide.png"), {.at = {100, 500}}),
                                   stage.add(Sprite::fromFrame("tile"), {.at = {100, 600}})};
        stepUntilTold(game, 3);
        EXPECT_EQ(game.count({"missing"}), 3);
        for (const Sprite* sprite : sprites) {
            SCOPED_TRACE(*sprite->content().image);
            EXPECT_EQ(sprite->size(), Size(30, 30));
            EXPECT_EQ(stripeAt(game, sprite->position() + Vec2{-10, 0}), color::red);
            EXPECT_EQ(stripeAt(game, sprite->position()), green);
            EXPECT_EQ(stripeAt(game, sprite->position() + Vec2{10, 0}), blue);
        }
        for (const char* file : {"2x/tile.png", "2x/tiles.png", "2x/wide.png"})
            EXPECT_EQ(game.count({"missing", file}), 1) << file;
        game.events.clear();
    }
    for (const std::string& line : missingLines(testing::internal::GetCapturedStderr())) {
        EXPECT_THAT(line, HasSubstr(GetParam().reason));
        EXPECT_THAT(line, HasSubstr(", so the 1x one stands in"));
    }
}

TEST_P(DamagedPictures, InThe1xSetAreOneLineAndShowNothing) {
    damage("tile.png");
    testing::internal::CaptureStderr();
    {
        Game game({.assetFolder = assets.path()});
        Layer& stage = game.openBlank();
        const Sprite* sprite = stage.add(Sprite::fromFile("tile.png"), {.at = {100, 400}});
        stepUntilTold(game, 1);
        EXPECT_EQ(game.count({"missing", "tile.png"}), 1);
        EXPECT_EQ(stripeAt(game, sprite->position() + Vec2{-10, 0}), color::black);
        EXPECT_EQ(game.count({"missing"}), 1);
        game.events.clear();
    }
    EXPECT_THAT(missingLines(testing::internal::GetCapturedStderr()),
                testing::ElementsAre(StartsWith(std::string("missing tile.png: ") + GetParam().reason)));
}

INSTANTIATE_TEST_SUITE_P(, DamagedPictures, testing::ValuesIn(damages));

TEST(PictureHeaders, GiveTheSizeOrRefuseWhatATextureCannotHoldBeforeDecoding) {
    const TempFolder folder;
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
        // Only decoding tells.
        {"BM and the rest", {}, ""},
    };
    for (const auto& [contents, size, failure] : cases) {
        SCOPED_TRACE(testing::PrintToString(contents));
        folder.write("picture", contents);
        const PictureHeader header = readPictureHeader(folder / "picture");
        ASSERT_EQ(header.size.has_value(), size.has_value());
        if (size) {
            EXPECT_EQ(header.size->width, size->width);
            EXPECT_EQ(header.size->height, size->height);
        }
        EXPECT_EQ(header.failure.has_value(), !failure.empty());
        EXPECT_THAT(header.failure.value_or(""), StartsWith(failure));
    }
}

/// Two pixels square, as a stand-in decoder gives them.
DecodedPicture smallPicture() {
    return {SdlHandle<SDL_Surface>(SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_RGBA32)),
            false,
            {}};
}

/// A decoder of its own with these limits, and a Game for the host it reports to.
struct OwnDecoder : testing::Test {
    ~OwnDecoder() override { game.events.clear(); }

    void start(DecoderLimits limits) { decoder = std::make_unique<PictureDecoder>(std::move(limits)); }
    Ref<PictureJob> queue(const std::string& name, PixelSize size = {2, 2}) {
        return decoder->decode({folder / name, name}, size);
    }

    Game game;
    TempFolder folder;
    std::unique_ptr<PictureDecoder> decoder;
};

/// A named pipe that nobody writes to: a read of it blocks until `release`.
struct StuckRead {
    explicit StuckRead(const std::filesystem::path& path) : path(path) { mkfifo(path.c_str(), 0600); }
    /// Blocks in the read, and then fails.
    DecodedPicture operator()(const std::filesystem::path& file) const {
        if (file != path)
            return smallPicture();
        *hasStarted = true;
        const int descriptor = open(file.c_str(), O_RDONLY);
        close(descriptor);
        return {.failure = "it was a pipe"};
    }
    /// Opens it for writing, and so ends the read.
    void release() const { close(open(path.c_str(), O_WRONLY)); }
    void waitUntilStarted() const {
        for (int tries = 0; !*hasStarted && tries < 500; ++tries)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ASSERT_TRUE(*hasStarted);
    }

    std::filesystem::path path;
    std::shared_ptr<std::atomic<bool>> hasStarted = std::make_shared<std::atomic<bool>>(false);
};

using Clock = std::chrono::steady_clock;

TEST_F(OwnDecoder, GivesUpOnAPictureStuckInAReadAndEndsWithoutItsThread) {
    const struct {
        const char* what;
        /// Whatever waits for the stuck job, if anything.
        std::function<void(PictureDecoder&, PictureJob&)> wait;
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
        start({.threads = 1,
               .longestDecode = std::chrono::milliseconds(300),
               .longestStop = std::chrono::milliseconds(200),
               .decode = stuck});
        const Ref<PictureJob> job = queue(pipe);
        stuck.waitUntilStarted();
        auto begun = Clock::now();
        wait(*decoder, *job);
        // The thread is stuck, and the frame decodes the rest itself.
        EXPECT_TRUE(decoder->take(*queue("good.png")).pixels);
        EXPECT_LT(Clock::now() - begun, std::chrono::seconds(3));
        EXPECT_EQ(game.count({"missing", pipe}), lines);
        game.events.clear();

        const std::weak_ptr<std::atomic<bool>> heldByTheThread = stuck.hasStarted;
        begun = Clock::now();
        decoder.reset();
        EXPECT_LT(Clock::now() - begun, std::chrono::seconds(2));
        // Left to itself, it ends its read, finds the decoder gone and lets go of what it shared.
        stuck.release();
        for (int tries = 0; heldByTheThread.use_count() > 1 && tries < 500; ++tries)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_EQ(heldByTheThread.use_count(), 1);
        EXPECT_EQ(game.count({"missing"}), 0);
    }
}

TEST(PictureDecoderProcess, EndsWhileAThreadIsStuckInAReadForGood) {
    const TempFolder folder;
    const pid_t child = fork();
    if (child == 0) {
        const StuckRead stuck(folder / "pipe.png");
        {
            PictureDecoder decoder({.threads = 2, .decode = stuck});
            const Ref<PictureJob> job = decoder.decode({folder / "pipe.png", "pipe.png"}, {2, 2});
            stuck.waitUntilStarted();
        }
        std::exit(0);
    }
    int status = -1;
    for (int tries = 0; tries < 1000 && waitpid(child, &status, WNOHANG) != child; ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (status == -1) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
        FAIL() << "still running after 10 s";
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

TEST_F(OwnDecoder, StartsWhatThreadsItCanWithTheFirstPictureAndDecodesOnTheFrameWhenNone) {
    for (const int allowed : {0, 1, 3, 4}) {
        SCOPED_TRACE(allowed);
        auto started = std::make_shared<int>(0);
        start({.threads = 4, .startThread = [=](std::function<void()> body) {
                   if (*started == allowed)
                       throw std::system_error(EAGAIN, std::generic_category());
                   ++*started;
                   return std::thread(std::move(body));
               }});
        EXPECT_EQ(decoder->threadCount(), 0);
        testing::internal::CaptureStderr();
        std::vector<Ref<PictureJob>> jobs;
        for (const int number : {1, 2, 3, 4, 5, 6})
            jobs.push_back(
                decoder->decode({assetPath("title.png"), "title " + std::to_string(number)}, {2, 2}));
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(decoder->threadCount(), allowed);
        if (allowed == 4) {
            EXPECT_EQ(said, "");
        } else {
            EXPECT_EQ(std::ranges::count(said, '\n'), 1) << said;
            EXPECT_THAT(said, HasSubstr(allowed == 0 ? "pictures are decoded on the frame thread"
                                                     : "on " + std::to_string(allowed) + " of 4 threads"));
            EXPECT_THAT(said, HasSubstr("Resource temporarily unavailable"));
        }
        decoder->finishQueued();
        for (const Ref<PictureJob>& job : jobs)
            EXPECT_TRUE(decoder->take(*job).pixels);
        decoder.reset();
    }
    EXPECT_EQ(game.count({"missing"}), 0);
}

TEST_F(OwnDecoder, FailsAPictureWhoseDecodingThrowsWithOneLineAndGoesOn) {
    for (const bool isHeld : {false, true}) {
        SCOPED_TRACE(isHeld ? "on the frame thread" : "on a thread");
        start({.threads = 2, .decode = [](const std::filesystem::path& file) {
                   if (file.filename().string().starts_with("bad"))
                       throw std::bad_alloc();
                   return smallPicture();
               }});
        decoder->hold(isHeld);
        // The host is told of a name once.
        const std::string name = isHeld ? "bad, held.png" : "bad.png";
        const Ref<PictureJob> bad = queue(name);
        const Ref<PictureJob> good = queue("good.png");
        EXPECT_EQ(decoder->take(*bad).failure, "it cannot be decoded: std::bad_alloc");
        EXPECT_TRUE(decoder->take(*good).pixels);
        EXPECT_EQ(game.count({"missing", name}), 1);
        EXPECT_EQ(game.count({"missing"}), 1);
        game.events.clear();
        decoder.reset();
    }
}

TEST_F(OwnDecoder, DecodesNoMorePixelsAtOnceThanItsBudgetButALargerPictureAlone) {
    constexpr std::int64_t mega = 1 << 20;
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
        struct Watch {
            std::mutex mutex;
            std::map<std::filesystem::path, std::int64_t> pixels;
            std::int64_t now = 0;
            std::int64_t most = 0;
        };
        auto watch = std::make_shared<Watch>();
        start({.threads = 4, .pixelBudget = 32 * mega, .decode = [=](const std::filesystem::path& file) {
                   {
                       const std::scoped_lock lock(watch->mutex);
                       watch->now += watch->pixels.at(file);
                       watch->most = std::max(watch->most, watch->now);
                   }
                   std::this_thread::sleep_for(std::chrono::milliseconds(30));
                   const std::scoped_lock lock(watch->mutex);
                   watch->now -= watch->pixels.at(file);
                   return smallPicture();
               }});
        std::vector<Ref<PictureJob>> jobs;
        for (std::size_t number = 0; number < sizes.size(); ++number) {
            const std::string name = std::to_string(number) + ".png";
            {
                const std::scoped_lock lock(watch->mutex);
                watch->pixels[folder / name] = std::int64_t{sizes[number].width} * sizes[number].height;
            }
            jobs.push_back(queue(name, sizes[number]));
        }
        // Both those that a frame takes and those decoded between frames count.
        EXPECT_TRUE(decoder->take(*jobs.back()).pixels);
        decoder->finishQueued();
        EXPECT_GE(watch->most, least);
        EXPECT_LE(watch->most, most);
        decoder.reset();
    }
}

TEST_F(OwnDecoder, StartsAThreadForEachProcessorOfTheAffinityBeyondOneAndNoMoreThanFour) {
    const std::pair<int, int> counts[] = {{1, 1}, {2, 1}, {3, 2}, {5, 4}, {16, 4}};
    for (const auto& [processors, threads] : counts)
        EXPECT_EQ(decodingThreadsFor(processors), threads) << processors;

    cpu_set_t before;
    ASSERT_EQ(sched_getaffinity(0, sizeof before, &before), 0);
    for (const int allowed : {1, 3}) {
        if (CPU_COUNT(&before) < allowed)
            continue;
        cpu_set_t some;
        CPU_ZERO(&some);
        for (int processor = 0, taken = 0; taken < allowed; ++processor) {
            if (CPU_ISSET(processor, &before)) {
                CPU_SET(processor, &some);
                ++taken;
            }
        }
        ASSERT_EQ(sched_setaffinity(0, sizeof some, &some), 0);
        EXPECT_EQ(usableProcessors(), allowed);
        start({});
        queue("good.png");
        EXPECT_EQ(decoder->threadCount(), decodingThreadsFor(allowed));
        decoder.reset();
        ASSERT_EQ(sched_setaffinity(0, sizeof before, &before), 0);
    }
    game.events.clear();
}

} // namespace
} // namespace flockbash
