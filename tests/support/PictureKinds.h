#pragma once

#include "platform/render/Sdl.h"

#include <cstdint>
#include <string>
#include <vector>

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

/// A grey JPEG of flat blocks of 8 x 8 pixels, `greys` row by row and `columns` to a row, with its tables
/// after its frame header as encoders put them; and with a restart marker after every `restartInterval`
/// blocks where that is not 0.
std::string greyBlocksJpeg(const std::vector<int>& greys, int columns, int restartInterval = 0);
/// The same JPEG with its Huffman tables moved before its frame header.
std::string withHuffmanTablesFirst(const std::string& jpeg);
/// The same JPEG with APP1 segments right after its start, holding `bytes` in all of what would look like
/// frame headers to a reader that looked for markers in them.
std::string withAppData(const std::string& jpeg, std::size_t bytes);

/// The bytes of a PNG or JPEG file made again as a JPEG or a BMP ("jpg" or "bmp").
std::string convertedTo(const std::string& picture, const std::string& kind);

/// Whole pictures of other kinds: a GIF of one pixel, and the rest of 30 pixels square.
std::string gif();
std::string binaryPpm();
std::string qoi();
std::string svg();

} // namespace flockbash
