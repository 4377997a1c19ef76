#include "platform/text/Font.h"

#include "platform/render/Texture.h"
#include "platform/storage/Assets.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_STROKER_H

namespace flockbash {

namespace {

/// Ten times the largest font that is built.
constexpr std::uintmax_t largestFontBytes = 16 << 20;
constexpr int pageSide = 1024;
/// Clear pixels around each glyph, for the filter to fade into.
constexpr int margin = 1;

/// Replaces the glyph by one that reaches `spread` pixels further on every side, with round corners.
void fatten(FT_Library library, FT_Glyph& glyph, float spread) {
    FT_Stroker stroker = nullptr;
    FT_Stroker_New(library, &stroker);
    FT_Stroker_Set(stroker, std::lround(spread * 64), FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
    FT_Glyph_StrokeBorder(&glyph, stroker, false, true);
    FT_Stroker_Done(stroker);
}

} // namespace

Font::Font(FT_LibraryRec_* library, const std::string& file) {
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

    Glyph glyph;
    if (FT_Glyph_To_Bitmap(&shape, FT_RENDER_MODE_NORMAL, nullptr, true) == 0) {
        const auto& drawn = *reinterpret_cast<FT_BitmapGlyph>(shape);
        const int width = static_cast<int>(drawn.bitmap.width);
        const int height = static_cast<int>(drawn.bitmap.rows);
        std::vector<Color> pixels;
        for (std::ptrdiff_t row = 0; row < height; ++row) {
            for (const int coverage :
                 std::span(drawn.bitmap.buffer + row * drawn.bitmap.pitch, drawn.bitmap.width))
                pixels.emplace_back(coverage, coverage, coverage, coverage);
        }
        if (!pixels.empty()) {
            glyph = reserve(width + 2 * margin, height + 2 * margin);
            glyph.bearing = {drawn.left - margin, drawn.top - height - margin};
            glyph.page->write(renderer, static_cast<int>(glyph.region.origin.x) + margin,
                              static_cast<int>(glyph.region.origin.y) + margin, width, pixels);
        }
    }
    FT_Done_Glyph(shape);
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
