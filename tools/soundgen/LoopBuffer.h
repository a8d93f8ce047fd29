#pragma once
// A buffer that is played in a loop: whatever is mixed in past its end wraps
// round to the start, so sounds ringing over the loop point carry on
// seamlessly into the next pass.
#include <cstddef>
#include <utility>
#include <vector>

namespace soundgen {

class LoopBuffer final {
public:
  explicit LoopBuffer(std::size_t length) : m_s(length, 0.0f) {}
  explicit LoopBuffer(std::vector<float> samples) : m_s(std::move(samples)) {}

  /// Adds part × gain from sample `at` on (at may lie past the end; it wraps too).
  void mix(std::size_t at, const std::vector<float>& part, float gain);
  /// Adds `repeats` echoes of what the loop holds now, each `delay` samples after and `gain` times
  /// the one before.
  void echo(std::size_t delay, float gain, int repeats);

  const std::vector<float>& samples() const { return m_s; }
  std::vector<float> take() { return std::move(m_s); }

private:
  std::vector<float> m_s;
};

}  // namespace soundgen
