#pragma once

#include "platform/render/Sdl.h"

#include <cstdint>
#include <string>

// Picture files made byte by byte, of the kinds the game is built with and of others that must never be
// decoded, so that a test can put any of them where a picture belongs.

namespace flockbash {

/// A PNG of one colour all over.
std::string plainPng(int width, int height);
/// A PNG of only a header and its end, whose header claims that size.
std::string pngClaiming(std::uint32_t width, std::uint32_t height);
/// A JPEG of a start and a frame header that claims that size, of so many colour components.
std::string jpegClaiming(int width, int height, int components = 3);
/// A whole JPEG of 8 x 8 pixels in four colour components, as print shops make them.
std::string cmykJpeg();

/// The bytes of a PNG or JPEG file made again as a JPEG or a BMP ("jpg" or "bmp").
std::string convertedTo(const std::string& picture, const std::string& kind);

/// Whole pictures of other kinds: a GIF of one pixel, and the rest of 30 pixels square.
std::string gif();
std::string binaryPpm();
std::string qoi();
std::string svg();

} // namespace flockbash
