#pragma once

/// Wording from the text tables uses Util::fontFile, which follows the language.
namespace flockbash::font {

/// Numbers, small print, English and Korean.
constexpr const char* text = "myfont.ttf";
/// Headings and buttons; Latin letters only.
constexpr const char* display = "myfont1.ttf";
constexpr const char* japanese = "yasa.ttf";

} // namespace flockbash::font
