/*
 * Expands one 64-bit seed into four state words, then steps them to feed the integer and float
 * draws. Draws share that state, so a result depends on the seed and on the order and kind of
 * earlier calls. An integer draw may use up several words, an empty range none.
 */
#include "engine/core/Random.h"

namespace eng {
namespace {
std::uint64_t splitmix(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

void Random::setSeed(std::uint64_t seed) {
  for (auto& s : m_state) s = splitmix(seed);
}

// xoshiro256**
std::uint64_t Random::next() {
  const std::uint64_t result = rotl(m_state[1] * 5, 7) * 9;
  const std::uint64_t t = m_state[1] << 17;
  m_state[2] ^= m_state[0];
  m_state[3] ^= m_state[1];
  m_state[1] ^= m_state[2];
  m_state[0] ^= m_state[3];
  m_state[2] ^= t;
  m_state[3] = rotl(m_state[3], 45);
  return result;
}

int Random::range(int lo, int hi) {
  if (hi <= lo) return lo;
  // Widened before subtracting, since INT_MIN to INT_MAX would overflow an int.
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo);
  // Rejection sampling keeps the draw unbiased.
  const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  std::uint64_t r;
  // With a span of 10, the top six values are redrawn, leaving each remainder equally likely.
  do {
    r = next();
  } while (r >= limit);
  return static_cast<int>(static_cast<std::int64_t>(lo) + static_cast<std::int64_t>(r % span));
}

float Random::value01() {
  // 24 random bits over 2^24 - 1 so that both 0 and 1 can be drawn.
  const std::uint32_t bits = static_cast<std::uint32_t>(next() >> 40);
  return static_cast<float>(bits) / 16777215.0f;
}

float Random::range(float lo, float hi) { return lo + (hi - lo) * value01(); }

}  // namespace eng
