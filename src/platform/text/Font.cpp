#include "platform/text/Font.h"

#include "platform/Format.h"
#include "platform/render/Texture.h"
#include "platform/storage/Assets.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_OUTLINE_H
#include FT_STROKER_H

namespace flockbash {

namespace {

/// Ten times the largest font that is built.
constexpr std::uintmax_t largestFontBytes = 16 << 20;
constexpr int pageSide = 1024;
/// Clear pixels around each glyph, for the filter to fade into.
constexpr int margin = 1;
/// The widest and the tallest glyph that a page holds, in pixels.
constexpr long pageReach = pageSide - 2 * margin;

/// Replaces the glyph by one that reaches `spread` pixels further on every side, with round corners.
void fatten(FT_Library library, FT_Glyph& glyph, float spread) {
    FT_Stroker stroker = nullptr;
    FT_Stroker_New(library, &stroker);
    FT_Stroker_Set(stroker, std::lround(spread * 64), FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
    FT_Glyph_StrokeBorder(&glyph, stroker, false, true);
    FT_Stroker_Done(stroker);
}

} // namespace

/// A glyph's coverage, a byte a pixel, in rows from the top.
struct FontCache::Coverage {
    const unsigned char* rows = nullptr;
    int pitch = 0;
    int width = 0;
    int height = 0;
    /// Of its upper left corner from the pen, in pixels with y up.
    int left = 0;
    int top = 0;
};

Font::Font(FT_LibraryRec_* library, const std::string& file) : file_(file) {
    std::optional<std::string> bytes = readAsset(file, PictureSet::OneX, largestFontBytes);
    if (!bytes)
        return;
    // FreeType reads the face from these bytes for as long as it lives.
    bytes_ = std::move(*bytes);
    if (FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(bytes_.data()),
                           static_cast<FT_Long>(bytes_.size()), 0, &face_) != 0) {
        face_ = nullptr;
        reportMissing(file, "it is not a font");
    }
}

Font::~Font() { FT_Done_Face(face_); }

bool Font::has(char32_t letter) const { return face_ && FT_Get_Char_Index(face_, letter) != 0; }

float Font::advance(char32_t letter) {
    const auto [entry, isNew] = advances_.try_emplace(letter);
    if (isNew) {
        FT_Fixed units = 0;
        FT_Get_Advance(face_, FT_Get_Char_Index(face_, letter), FT_LOAD_NO_SCALE, &units);
        entry->second = static_cast<float>(units) / static_cast<float>(face_->units_per_EM);
    }
    return entry->second;
}

FontCache::FontCache() { FT_Init_FreeType(&library_); }

FontCache::~FontCache() {
    fonts_.clear();
    FT_Done_FreeType(library_);
}

Font& FontCache::get(const std::string& file) {
    const std::string& name = file.empty() ? systemFont_ : file;
    return fonts_.try_emplace(name, library_, name).first->second;
}

const FontCache::Glyph& FontCache::glyph(const GlyphKey& key, SDL_Renderer* renderer) {
    const auto [entry, isNew] = glyphs_.try_emplace(key);
    if (isNew)
        entry->second = rasterise(key, renderer);
    return entry->second;
}

FontCache::Glyph FontCache::rasterise(const GlyphKey& key, SDL_Renderer* renderer) {
    FT_Face face = key.font->face();
    FT_Glyph shape = nullptr;
    if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(key.size)) != 0 ||
        FT_Load_Char(face, key.letter, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0 ||
        FT_Get_Glyph(face->glyph, &shape) != 0)
        return {};
    const float spread =
        static_cast<float>(key.spread) + key.font->extraWeight * static_cast<float>(key.size);
    if (spread > 0)
        fatten(library_, shape, spread);

    // FreeType makes the bitmap as large as the outline's box, wherever its points lie: one point far
    // from its letter would cost gigabytes. The box is known before anything is drawn.
    FT_BBox box{};
    FT_Glyph_Get_CBox(shape, FT_GLYPH_BBOX_PIXELS, &box);
    Glyph glyph;
    if (box.xMax - box.xMin > pageReach || box.yMax - box.yMin > pageReach) {
        glyph = rasteriseNearItsLetter(key, shape, box, renderer);
    } else if (FT_Glyph_To_Bitmap(&shape, FT_RENDER_MODE_NORMAL, nullptr, true) == 0) {
        const auto& drawn = *reinterpret_cast<FT_BitmapGlyph>(shape);
        glyph = place({drawn.bitmap.buffer, drawn.bitmap.pitch, static_cast<int>(drawn.bitmap.width),
                       static_cast<int>(drawn.bitmap.rows), drawn.left, drawn.top},
                      renderer);
    }
    FT_Done_Glyph(shape);
    return glyph;
}

FontCache::Glyph FontCache::rasteriseNearItsLetter(const GlyphKey& key, FT_Glyph shape, const FT_BBox& box,
                                                   SDL_Renderer* renderer) {
    const Font& font = *key.font;
    reportMissing(formatted("U+%04X in %s", static_cast<unsigned>(key.letter), font.file().c_str()),
                  formatted("at %d pixels it spans %ld x %ld, more than the %ld of a glyph page, so only "
                            "what lies near its letter is drawn",
                            key.size, box.xMax - box.xMin, box.yMax - box.yMin, pageReach));
    if (shape->format != FT_GLYPH_FORMAT_OUTLINE)
        return {};

    // A page's worth around the middle of the letter's advance and of its line; in pixels, y up.
    const FT_Face face = font.face();
    const long middleX = face->glyph->advance.x / 128;
    const long middleY = (face->size->metrics.ascender + face->size->metrics.descender) / 128;
    const long left = std::max(box.xMin, middleX - pageReach / 2);
    const long right = std::min(box.xMax, middleX - pageReach / 2 + pageReach);
    const long bottom = std::max(box.yMin, middleY - pageReach / 2);
    const long top = std::min(box.yMax, middleY - pageReach / 2 + pageReach);
    if (left >= right || bottom >= top)
        return {};
    const int width = static_cast<int>(right - left);
    const int height = static_cast<int>(top - bottom);
    std::vector<unsigned char> coverage(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    FT_Bitmap window{};
    window.width = static_cast<unsigned>(width);
    window.rows = static_cast<unsigned>(height);
    window.pitch = width;
    window.buffer = coverage.data();
    window.num_grays = 256;
    window.pixel_mode = FT_PIXEL_MODE_GRAY;
    // The rasteriser leaves out what falls outside the bitmap, which has its lower left corner at the origin.
    FT_Outline& outline = reinterpret_cast<FT_OutlineGlyph>(shape)->outline;
    FT_Outline_Translate(&outline, -left * 64, -bottom * 64);
    if (FT_Outline_Get_Bitmap(library_, &outline, &window) != 0)
        return {};

    // Only the inked part goes on the page.
    int firstRow = height;
    int lastRow = -1;
    int firstColumn = width;
    int lastColumn = -1;
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            if (coverage[static_cast<std::size_t>(row * width + column)] != 0) {
                firstRow = std::min(firstRow, row), lastRow = row;
                firstColumn = std::min(firstColumn, column), lastColumn = std::max(lastColumn, column);
            }
        }
    }
    if (lastRow < 0)
        return {};
    return place({coverage.data() + static_cast<std::ptrdiff_t>(firstRow) * width + firstColumn, width,
                  lastColumn - firstColumn + 1, lastRow - firstRow + 1, static_cast<int>(left) + firstColumn,
                  static_cast<int>(top) - firstRow},
                 renderer);
}

FontCache::Glyph FontCache::place(const Coverage& coverage, SDL_Renderer* renderer) {
    std::vector<Color> pixels;
    for (std::ptrdiff_t row = 0; row < coverage.height; ++row) {
        for (const int value :
             std::span(coverage.rows + row * coverage.pitch, static_cast<std::size_t>(coverage.width)))
            pixels.emplace_back(value, value, value, value);
    }
    if (pixels.empty())
        return {};
    Glyph glyph = reserve(coverage.width + 2 * margin, coverage.height + 2 * margin);
    glyph.bearing = {coverage.left - margin, coverage.top - coverage.height - margin};
    glyph.page->write(renderer, static_cast<int>(glyph.region.origin.x) + margin,
                      static_cast<int>(glyph.region.origin.y) + margin, coverage.width, pixels);
    return glyph;
}

FontCache::Glyph FontCache::reserve(int width, int height) {
    if (shelfX_ + width > pageSide) {
        shelfY_ += shelfHeight_;
        shelfX_ = shelfHeight_ = 0;
    }
    if (pages_.empty() || shelfY_ + height > pageSide) {
        pages_.push_back(std::make_shared<Texture>(pageSide, pageSide));
        shelfX_ = shelfY_ = shelfHeight_ = 0;
    }
    const Glyph glyph{pages_.back().get(), {{shelfX_, shelfY_}, {width, height}}};
    shelfX_ += width;
    shelfHeight_ = std::max(shelfHeight_, height);
    return glyph;
}

} // namespace flockbash
