/*
 * Adds sounds and echoes to a circular buffer. An echo repeats only what is already in the loop,
 * so it belongs after the last mix.
 */
#include "tools/soundgen/LoopBuffer.h"

#include <algorithm>

namespace soundgen {

void LoopBuffer::mix(std::size_t at, const std::vector<float>& part, float gain) {
  if (m_s.empty()) return;
  std::size_t pos = at % m_s.size(), k = 0;
  while (k < part.size()) {
    // Adds in unbroken runs up to the loop's end: in a loop of 10, a part of 15 samples at 7 goes
    // in as 3, 10 and 2.
    const std::size_t run = std::min(part.size() - k, m_s.size() - pos);
    float* dst = m_s.data() + pos;
    const float* src = part.data() + k;
    for (std::size_t j = 0; j < run; ++j) dst[j] += src[j] * gain;
    k += run;
    pos = 0;
  }
}

void LoopBuffer::echo(std::size_t delay, float gain, int repeats) {
  const std::size_t n = m_s.size();
  if (n == 0 || repeats < 1) return;
  // A copy, because m_s changes below while wrapped reads still need the dry signal.
  const std::vector<float> dry = m_s;
  // Repeat r reads the dry loop r × delay samples back, wrapping at the start.
  std::vector<std::size_t> from(static_cast<std::size_t>(repeats));
  std::vector<float> gains(static_cast<std::size_t>(repeats));
  float g = 1;
  for (int r = 0; r < repeats; ++r) {
    // With n = 10 and delay = 4, the repeats go back 4, 8 and 2 (12 wrapped), so they start
    // reading at 6, 2 and 8.
    const std::size_t back = (static_cast<std::size_t>(r + 1) * (delay % n)) % n;
    from[static_cast<std::size_t>(r)] = (n - back) % n;
    g *= gain;
    gains[static_cast<std::size_t>(r)] = g;
  }
  for (std::size_t i = 0; i < n; ++i) {
    float wet = 0;
    for (std::size_t r = 0; r < from.size(); ++r) {
      wet += gains[r] * dry[from[r]];
      if (++from[r] == n) from[r] = 0;
    }
    m_s[i] += wet;
  }
}

}  // namespace soundgen
