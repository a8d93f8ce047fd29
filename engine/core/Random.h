#pragma once
// The shared seeded random generator. The draws are computed by our own code
// (not the standard distributions) so a seed gives the same run everywhere.
#include <cstdint>

namespace eng {

class Random final {
public:
  explicit Random(std::uint64_t seed = 1) { setSeed(seed); }
  void setSeed(std::uint64_t seed);
  /// Integer in [lo, hi); returns lo when hi <= lo.
  int range(int lo, int hi);
  /// Float in [lo, hi], both bounds included.
  float range(float lo, float hi);
  /// Float in [0, 1], both bounds included.
  float value01();

private:
  std::uint64_t next();
  std::uint64_t m_state[4]{};
};

}  // namespace eng
