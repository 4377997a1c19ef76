// A font whose glyphs reach far from their letters costs the game no more than a page of glyphs, and its
// letters still read.

#include "platform/text/Label.h"
#include "support/Child.h"
#include "support/Game.h"
#include "support/MissingLines.h"
#include "support/Pixels.h"
#include "support/TempFolder.h"

#include <sys/resource.h>
#include <unistd.h>

#include <gmock/gmock.h>

#include <chrono>
#include <fstream>

namespace flockbash {
namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::StartsWith;

/// Corners joined by straight edges, clockwise with y up as a TrueType outline's outside runs.
using Contour = std::vector<std::pair<int, int>>;

/// Numbers as a font file holds them, the highest byte first; two bytes unless told.
struct BigEndian {
    std::string bytes;
    BigEndian& operator()(std::int64_t value, int size = 2) {
        for (int shift = 8 * (size - 1); shift >= 0; shift -= 8)
            bytes += static_cast<char>(value >> shift & 0xff);
        return *this;
    }
    BigEndian& padded() {
        bytes.resize((bytes.size() + 3) / 4 * 4, '\0');
        return *this;
    }
};

/// A TrueType font of straight-edged glyphs, `em` units to the font size, each letter `em` units wide.
std::string trueTypeFont(int em, const std::map<char32_t, std::vector<Contour>>& letters) {
    const auto glyphs = static_cast<std::int64_t>(letters.size() + 1);
    BigEndian glyf;
    BigEndian loca;
    BigEndian hmtx;
    BigEndian cmap;
    std::size_t mostPoints = 0;
    std::size_t mostContours = 0;
    // Glyph 0, empty, stands for whatever the font lacks.
    loca(0, 4)(0, 4);
    hmtx(em)(0);
    cmap(0)(1)(3)(10)(12, 4)(12)(0)(16 + 12 * (glyphs - 1), 4)(0, 4)(glyphs - 1, 4);
    std::int64_t glyph = 1;
    for (const auto& [letter, contours] : letters) {
        cmap(letter, 4)(letter, 4)(glyph++, 4);
        if (contours.empty()) {
            // A blank, which has no bytes in glyf.
            loca(static_cast<std::int64_t>(glyf.bytes.size()), 4);
            hmtx(em)(0);
            continue;
        }
        int left = INT16_MAX, bottom = INT16_MAX, right = INT16_MIN, top = INT16_MIN;
        std::size_t points = 0;
        for (const Contour& contour : contours) {
            for (const auto& [x, y] : contour) {
                left = std::min(left, x), right = std::max(right, x);
                bottom = std::min(bottom, y), top = std::max(top, y);
            }
            points += contour.size();
        }
        mostPoints = std::max(mostPoints, points);
        mostContours = std::max(mostContours, contours.size());
        glyf(static_cast<std::int64_t>(contours.size()))(left)(bottom)(right)(top);
        std::size_t end = 0;
        for (const Contour& contour : contours)
            glyf(static_cast<std::int64_t>((end += contour.size()) - 1));
        // No instructions; every point on the outline, each coordinate as a 16-bit step from the last.
        glyf(0).bytes.append(points, '\x01');
        for (const bool isX : {true, false}) {
            int last = 0;
            for (const Contour& contour : contours) {
                for (const auto& [x, y] : contour) {
                    glyf((isX ? x : y) - last);
                    last = isX ? x : y;
                }
            }
        }
        loca(static_cast<std::int64_t>(glyf.padded().bytes.size()), 4);
        hmtx(em)(left);
    }

    const std::vector<std::pair<std::string, std::string>> tables{
        {"cmap", cmap.bytes},
        {"glyf", glyf.bytes},
        // Long offsets in loca.
        {"head", BigEndian{}(0x10000, 4)(0x10000, 4)(0, 4)(0x5F0F3CF5,
                                                           4)(3)(em)(0, 8)(0, 8)(0)(0)(em)(em)(0)(8)(2)(1)(0)
                     .bytes},
        {"hhea",
         BigEndian{}(0x10000, 4)(em * 4 / 5)(-em / 5)(0)(em)(0)(0)(em)(1)(0)(0)(0)(0)(0)(0)(0)(glyphs).bytes},
        {"hmtx", hmtx.bytes},
        {"loca", loca.bytes},
        {"maxp", BigEndian{}(0x10000, 4)(glyphs)(static_cast<std::int64_t>(mostPoints))(
                     static_cast<std::int64_t>(mostContours))(0)(0)(2)(0)(0)(0)(0)(0)(0)(0)(0)
                     .bytes},
        {"post", BigEndian{}(0x30000, 4)(0, 4)(0)(0)(0, 4)(0, 4)(0, 4)(0, 4)(0, 4).bytes},
    };
    // The directory: 8 tables, searched in steps of 8 records.
    BigEndian directory;
    directory(0x10000, 4)(static_cast<std::int64_t>(tables.size()))(128)(3)(0);
    BigEndian contents;
    const std::size_t start = 12 + 16 * tables.size();
    for (const auto& [tag, table] : tables) {
        directory.bytes += tag;
        directory(0, 4)(static_cast<std::int64_t>(start + contents.bytes.size()),
                        4)(static_cast<std::int64_t>(table.size()), 4);
        contents.bytes += table;
        contents.padded();
    }
    return directory.bytes + contents.bytes;
}

/// An em of 250, as small as the font of the issue: I and T, with or without a speck at each far corner,
/// and J, a blank but for a speck at one of them: far, but a bitmap as small as the speck.
std::string lettersFont(bool reachingFar) {
    const std::vector<Contour> i{{{90, 0}, {90, 180}, {160, 180}, {160, 0}}};
    const std::vector<Contour> t{{{20, 140}, {20, 180}, {230, 180}, {230, 140}},
                                 {{100, 0}, {100, 140}, {150, 140}, {150, 0}}};
    const std::vector<Contour> specks{{{-30000, -30000}, {-29990, -29990}, {-29990, -30000}},
                                      {{30000, 30000}, {30010, 30010}, {30010, 30000}}};
    const auto withSpecks = [&](std::vector<Contour> letter) {
        if (reachingFar) {
            // The step from one contour to the next must fit in 16 bits.
            letter.insert(letter.begin(), specks.front());
            letter.push_back(specks.back());
        }
        return letter;
    };
    return trueTypeFont(250,
                        {{U'I', withSpecks(i)},
                         {U'J', reachingFar ? std::vector<Contour>{specks.back()} : std::vector<Contour>{}},
                         {U'T', withSpecks(t)}});
}

/// How far the address space may grow past what the game holds once it has drawn: far less than the
/// gigabytes that a glyph as large as its outline's box takes.
constexpr rlim_t headroom = 256 << 20;

/// Limits the address space to what this process holds now and `headroom`. The address sanitizer
/// reserves terabytes up front, so under it there is no limit.
void limitAddressSpace() {
#ifndef __SANITIZE_ADDRESS__
    std::ifstream statm("/proc/self/statm");
    rlim_t pages = 0;
    statm >> pages;
    const rlim_t held = pages * static_cast<rlim_t>(sysconf(_SC_PAGESIZE));
    const rlimit limit{held + headroom, held + headroom};
    setrlimit(RLIMIT_AS, &limit);
#endif
}

/// The lines of `log` that start with `start`.
std::vector<std::string> linesStarting(const std::string& log, const std::string& start) {
    std::istringstream stream(log);
    std::vector<std::string> found;
    for (std::string line; std::getline(stream, line);) {
        if (line.starts_with(start))
            found.push_back(line);
    }
    return found;
}

TEST(FarReachingGlyphs, DrawTheirLettersAsWithoutTheirFarPartsWithinAPageOfMemory) {
    const TempFolder assets;
    assets.mirror(assetsBesideProgram());
    assets.write("near.ttf", lettersFont(false));
    assets.write("far.ttf", lettersFont(true));

    const ChildRun run = runInChild(
        [&] {
            Game game({.assetFolder = assets.path()});
            Layer& stage = game.openBlank();
            const auto drawn = [&](const std::string& font, const TextStyle& style) {
                TextStyle inFont = style;
                inFont.font = font;
                const Ref<Label> label = Label::create("ITJI", inFont);
                stage.add(label, {.at = screenCentre});
                Pixels pixels = Pixels::of(game.draw());
                label->removeFromParent();
                return pixels;
            };
            // At 40 points, 80 pixels on the page: the specks lie 9,600 pixels out on each side.
            const std::vector<TextStyle> styles{
                {.size = 40, .color = color::red},
                {.size = 40, .color = color::red, .outline = {color::yellow, 6}}};
            std::vector<Pixels> near;
            for (const TextStyle& style : styles)
                near.push_back(drawn("near.ttf", style));
            limitAddressSpace();
            for (std::size_t i = 0; i < styles.size(); ++i) {
                const testing::AssertionResult same = areSame(near[i], drawn("far.ttf", styles[i]));
                std::cerr << "style " << i << ": " << (same ? "as near" : same.message()) << '\n';
            }
            for (const Event& event : game.events)
                std::cerr << "event: " << event.words.front() << ", " << event.words.back() << '\n';
            game.events.clear();
        },
        60s);
    EXPECT_EQ(run.trouble, "");
    EXPECT_THAT(linesStarting(run.log, "style "), ElementsAre("style 0: as near", "style 1: as near"));
    // Once for each letter, at whatever size or outline it is drawn.
    EXPECT_THAT(missingLines(run.log),
                ElementsAre(StartsWith("missing U+0049 in far.ttf: at 80 pixels it spans "),
                            StartsWith("missing U+0054 in far.ttf: at 80 pixels it spans ")));
    EXPECT_THAT(linesStarting(run.log, "event: "),
                ElementsAre("event: missing, U+0049 in far.ttf", "event: missing, U+0054 in far.ttf"));
}

} // namespace
} // namespace flockbash
