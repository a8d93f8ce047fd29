#pragma once
// A rotation as its four components (x, y, z, w); the identity is (0, 0, 0, 1).

namespace reef {

struct Quaternion {
  float x = 0, y = 0, z = 0, w = 1;
  constexpr bool operator==(const Quaternion&) const = default;
  static constexpr Quaternion identity() { return {0, 0, 0, 1}; }
};

}  // namespace reef
