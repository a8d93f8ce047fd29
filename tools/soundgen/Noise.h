#pragma once
// Deterministic white noise in -1..1 (xorshift32): the same seed gives the
// same sequence on every machine.
#include <cstdint>

namespace soundgen {

class Noise final {
public:
  explicit Noise(std::uint32_t seed) : m_s(seed ? seed : 0x9E3779B9u) {}
  float next() {
    m_s ^= m_s << 13;
    m_s ^= m_s >> 17;
    m_s ^= m_s << 5;
    return static_cast<float>(m_s) / 2147483648.0f - 1.0f;
  }

private:
  std::uint32_t m_s;
};

}  // namespace soundgen
