#pragma once

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace flockbash {

template <class T>
concept Number = std::is_arithmetic_v<T>;

/// A point or an offset, in points. y points up.
struct Vec2 {
    float x = 0;
    float y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(Number auto x, Number auto y) : x(static_cast<float>(x)), y(static_cast<float>(y)) {}

    constexpr Vec2 operator+(Vec2 other) const { return {x + other.x, y + other.y}; }
    constexpr Vec2 operator-(Vec2 other) const { return {x - other.x, y - other.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float factor) const { return {x * factor, y * factor}; }
    constexpr Vec2 operator/(float divisor) const { return {x / divisor, y / divisor}; }
    constexpr Vec2& operator+=(Vec2 other) { return *this = *this + other; }
    constexpr bool operator==(const Vec2&) const = default;

    float length() const { return std::hypot(x, y); }
};

struct Size {
    float width = 0;
    float height = 0;

    constexpr Size() = default;
    constexpr Size(Number auto width, Number auto height)
        : width(static_cast<float>(width)), height(static_cast<float>(height)) {}

    constexpr Size operator+(Size other) const { return {width + other.width, height + other.height}; }
    constexpr bool operator==(const Size&) const = default;

    constexpr Vec2 middle() const { return {width / 2, height / 2}; }
};

/// An upright rectangle, from its lower left corner.
struct Rect {
    Vec2 origin;
    Size size;

    static constexpr Rect between(Vec2 low, Vec2 high) { return {low, {high.x - low.x, high.y - low.y}}; }

    constexpr float left() const { return origin.x; }
    constexpr float right() const { return origin.x + size.width; }
    constexpr float bottom() const { return origin.y; }
    constexpr float top() const { return origin.y + size.height; }
    constexpr Vec2 middle() const { return origin + size.middle(); }
    constexpr bool isEmpty() const { return size.width <= 0 || size.height <= 0; }
    constexpr bool operator==(const Rect&) const = default;

    constexpr bool contains(Vec2 point) const {
        return point.x >= left() && point.x <= right() && point.y >= bottom() && point.y <= top();
    }
    constexpr Rect intersection(const Rect& other) const {
        return between({std::max(left(), other.left()), std::max(bottom(), other.bottom())},
                       {std::min(right(), other.right()), std::min(top(), other.top())});
    }
    constexpr Rect joined(const Rect& other) const {
        return between({std::min(left(), other.left()), std::min(bottom(), other.bottom())},
                       {std::max(right(), other.right()), std::max(top(), other.top())});
    }
};

/// Maps one space into another by where its axes and its origin land.
struct Transform {
    Vec2 xAxis{1, 0};
    Vec2 yAxis{0, 1};
    Vec2 origin;

    /// Scales, then turns clockwise, then moves.
    static Transform from(Vec2 position, float degrees, Vec2 scale);

    constexpr Vec2 operator*(Vec2 point) const { return xAxis * point.x + yAxis * point.y + origin; }
    /// `inner` first, then this.
    constexpr Transform operator*(const Transform& inner) const {
        return {xAxis * inner.xAxis.x + yAxis * inner.xAxis.y, xAxis * inner.yAxis.x + yAxis * inner.yAxis.y,
                *this * inner.origin};
    }

    /// The point that lands on `point`. Not finite when the transform squashes everything flat.
    Vec2 undo(Vec2 point) const;
    /// The upright box around what becomes of `rect`.
    Rect bounds(const Rect& rect) const;
};

/// The area that everything is laid out in. The host stretches it over the window.
constexpr Size screenSize{614, 1024};
constexpr Vec2 screenCentre = screenSize.middle();

/// Which point of a node's box its position refers to.
namespace anchor {
constexpr Vec2 bottomLeft{0, 0}, bottom{0.5f, 0}, bottomRight{1, 0};
constexpr Vec2 left{0, 0.5f}, centre{0.5f, 0.5f}, right{1, 0.5f};
constexpr Vec2 topLeft{0, 1}, top{0.5f, 1}, topRight{1, 1};
} // namespace anchor

} // namespace flockbash
