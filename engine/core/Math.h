/*
 * Plain value types and helpers for positions, angles and rectangles, with no shared state. Some
 * helpers take extra care where a float division or rounding would otherwise leave the promised
 * range.
 */
#pragma once
// Small vector math for the sea plane (x right, y up, z toward the viewer's back).
#include <cmath>

namespace eng {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr bool operator==(const Vec2&) const = default;
  float length() const { return std::sqrt(x * x + y * y); }
  static float distance(Vec2 a, Vec2 b) { return (a - b).length(); }
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  constexpr bool operator==(const Vec3&) const = default;
  constexpr Vec2 xy() const { return {x, y}; }
  float length() const { return std::sqrt(x * x + y * y + z * z); }
  /// Unit vector in the same direction; the zero vector stays zero.
  Vec3 normalized() const {
    float l = length();
    // Lengths up to 1e-5 also give the zero vector, which avoids dividing by almost nothing.
    return l > 1e-5f ? Vec3{x / l, y / l, z / l} : Vec3{};
  }
  static float distance(Vec3 a, Vec3 b) { return (a - b).length(); }
  static constexpr Vec3 up() { return {0, 1, 0}; }
  static constexpr Vec3 right() { return {1, 0, 0}; }
  static constexpr Vec3 one() { return {1, 1, 1}; }
  /// Steps from a toward b by at most maxDelta (straight line, no wrap).
  static Vec3 moveTowards(Vec3 a, Vec3 b, float maxDelta) {
    Vec3 d = b - a;
    float l = d.length();
    // Returning b itself avoids overshoot and rounding drift at the goal. From (0,0,0) to (3,4,0)
    // with maxDelta 2, l is 5 and the step is d * 0.4, giving (1.2,1.6,0). The zero test matters
    // for a negative maxDelta, where the division would otherwise be by zero.
    if (l <= maxDelta || l == 0.0f) return b;
    return a + d * (maxDelta / l);
  }
};

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr bool operator==(const Color&) const = default;
};

/// Wraps degrees into [0, 360).
inline float wrapDegrees(float deg) {
  float r = std::fmod(deg, 360.0f);
  // fmod keeps the sign of its input: -90 stays -90 and becomes 270 here.
  if (r < 0) r += 360.0f;
  // A tiny negative remainder such as -1e-9 rounds to exactly 360 after the addition, so it is
  // brought back to 0.
  if (r >= 360.0f) r -= 360.0f;
  return r;
}

// NaN fails both comparisons and is returned unchanged.
inline float clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

/// Axis-aligned rectangle in world units.
struct Rect {
  float minX = 0, minY = 0, maxX = 0, maxY = 0;
  // Edges are inclusive, so rectangles that only touch do overlap; each min must not exceed its
  // max.
  bool overlaps(const Rect& o) const { return minX <= o.maxX && o.minX <= maxX && minY <= o.maxY && o.minY <= maxY; }
  bool contains(Vec2 p) const { return p.x >= minX && p.x <= maxX && p.y >= minY && p.y <= maxY; }
  constexpr bool operator==(const Rect&) const = default;
};

}  // namespace eng
