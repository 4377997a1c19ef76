/*
 * Colours as two plain value types, one in bytes with arithmetic for tinting and one in floats.
 * Both default to opaque white, which leaves another colour unchanged when Color multiplies by it.
 */
#pragma once

#include <cstdint>

namespace flockbash {

/// Channels from 0 to 255.
struct Color {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;

    constexpr Color() = default;
    // Values are narrowed, not clamped: 256 becomes 0.
    constexpr Color(int r, int g, int b, int a = 255) : r(byte(r)), g(byte(g)), b(byte(b)), a(byte(a)) {}

    constexpr Color withAlpha(int alpha) const { return {r, g, b, alpha}; }
    // The factor's own alpha is 255, so alpha survives: {200, 100, 50, 128} becomes {100, 50, 25,
    // 128}.
    constexpr Color premultiplied() const { return *this * Color{a, a, a}; }
    // The products are computed as int, so they cannot overflow a byte before the division.
    constexpr Color operator*(Color other) const {
        return {r * other.r / 255, g * other.g / 255, b * other.b / 255, a * other.a / 255};
    }
    constexpr bool operator==(const Color&) const = default;

private:
    static constexpr std::uint8_t byte(int value) { return static_cast<std::uint8_t>(value); }
};

/// Channels from 0 to 1, as particles blend them.
struct ColorF {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    constexpr bool operator==(const ColorF&) const = default;
};

namespace color {
constexpr Color white{255, 255, 255};
constexpr Color black{0, 0, 0};
constexpr Color red{255, 0, 0};
constexpr Color yellow{255, 255, 0};
constexpr Color grey{166, 166, 166};
} // namespace color

} // namespace flockbash
