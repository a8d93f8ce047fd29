/*
 * Gives test failures readable text for vectors, colours and quaternions, and turns bytes into
 * spaced hex and back. Each PrintTo must stay in the namespace of its type, because GoogleTest
 * finds it by argument-dependent lookup.
 */
#pragma once
// Readable failure output for the value types the records hold.
#include <cstdint>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/persistence/Quaternion.h"

namespace eng {
inline void PrintTo(const Vec2& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ")"; }
inline void PrintTo(const Vec3& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ", " << v.z << ")"; }
inline void PrintTo(const Color& c, std::ostream* os) {
  *os << "rgba(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}
}  // namespace eng

namespace reef {
inline void PrintTo(const Quaternion& q, std::ostream* os) {
  *os << "(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
}
}  // namespace reef

namespace reef::test {
/// "00 00 80 3F" -> bytes.
inline std::vector<std::uint8_t> hex(const std::string& text) {
  std::vector<std::uint8_t> out;
  // Each byte takes two digits and one separator, hence the step of 3; the last pair needs no
  // space after it. std::stoul throws if a pair does not start with a hex digit.
  for (std::size_t i = 0; i < text.size(); i += 3)
    out.push_back(static_cast<std::uint8_t>(std::stoul(text.substr(i, 2), nullptr, 16)));
  return out;
}
/// bytes -> "00 00 80 3F".
inline std::string hexOf(const std::vector<std::uint8_t>& bytes) {
  std::string s;
  char buf[4];
  for (std::uint8_t b : bytes) {
    std::snprintf(buf, sizeof buf, "%02X", b);
    // The space goes before every byte but the first, so the result can be passed straight back to
    // hex.
    if (!s.empty()) s += ' ';
    s += buf;
  }
  return s;
}
}  // namespace reef::test
