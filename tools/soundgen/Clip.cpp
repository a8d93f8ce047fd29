/*
 * Scales a rendered buffer so that its loudest sample lands on `peak`, then stores it as 16-bit
 * PCM.
 */
#include "tools/soundgen/Clip.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

Clip Clip::normalised(std::string name, const std::vector<float>& b, float peak, int rate) {
  float m = 0;
  for (float s : b) m = std::max(m, std::fabs(s));
  // An empty or silent buffer leaves m at 0; a gain of 0 avoids dividing by it.
  const float g = m > 0 ? peak / m : 0.0f;
  Clip c;
  c.name = std::move(name);
  c.sampleRate = rate;
  c.samples.resize(b.size());
  for (std::size_t i = 0; i < b.size(); ++i) {
    const float v = std::clamp(b[i] * g, -1.0f, 1.0f);
    c.samples[i] = static_cast<std::int16_t>(std::lround(v * 32767.0f));
  }
  return c;
}

}  // namespace soundgen
