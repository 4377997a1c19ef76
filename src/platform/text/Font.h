#pragma once

#include "platform/render/Caches.h"
#include "platform/render/Sdl.h"

#include <tuple>

struct FT_FaceRec_;
struct FT_GlyphRec_;
struct FT_BBox_;
struct FT_LibraryRec_;

namespace flockbash {

/// One font file. A missing or broken one is reported and has no letters.
class Font {
public:
    Font(FT_LibraryRec_* library, const std::string& file);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    /// False for a file that was reported as missing or broken.
    bool isReadable() const { return face_ != nullptr; }
    const std::string& file() const { return file_; }
    bool has(char32_t letter) const;
    /// How far the pen moves on, as a share of the font size.
    float advance(char32_t letter);

    /// Thickens every stroke of a thin face by this share of the font size, on each side.
    float extraWeight = 0;

    FT_FaceRec_* face() const { return face_; }

private:
    std::string file_;
    /// The file, which the face is read from.
    std::string bytes_;
    FT_FaceRec_* face_ = nullptr;
    std::map<char32_t, float> advances_;
};

/// The fonts, and every glyph that has been drawn, each rasterised once.
class FontCache {
public:
    /// All in pixels. `spread` fattens the shape on each side, for an outline or a heavier weight.
    struct GlyphKey {
        Font* font;
        char32_t letter;
        int size;
        int spread;
        bool operator<(const GlyphKey& other) const {
            return std::tie(font, letter, size, spread) <
                   std::tie(other.font, other.letter, other.size, other.spread);
        }
    };

    struct Glyph {
        Texture* page = nullptr;
        Rect region{};
        /// From the pen to the region's lower left corner.
        Vec2 bearing{};
    };

    FontCache();
    ~FontCache();

    /// An empty name gives the system font.
    Font& get(const std::string& file);
    /// The system font also lends the letters that other fonts lack.
    void setSystemFont(const std::string& file) { systemFont_ = file; }

    const Glyph& glyph(const GlyphKey& key, SDL_Renderer* renderer);

private:
    struct Coverage;

    Glyph rasterise(const GlyphKey& key, SDL_Renderer* renderer);
    /// What of a glyph too large for a page lies on a page's worth around its letter.
    Glyph rasteriseNearItsLetter(const GlyphKey& key, FT_GlyphRec_* shape, const FT_BBox_& box,
                                 SDL_Renderer* renderer);
    /// Puts a bitmap of coverage on a page. Empty for one with no pixels.
    Glyph place(const Coverage& coverage, SDL_Renderer* renderer);
    Glyph reserve(int width, int height);

    FT_LibraryRec_* library_ = nullptr;
    ByName<Font> fonts_;
    std::string systemFont_;
    std::map<GlyphKey, Glyph> glyphs_;
    std::vector<Ref<Texture>> pages_;
    // The row of the last page that is being filled.
    int shelfX_ = 0;
    int shelfY_ = 0;
    int shelfHeight_ = 0;
};

FontCache& fontCache();

} // namespace flockbash
