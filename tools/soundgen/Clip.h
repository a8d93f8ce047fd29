#pragma once
// A finished clip: 16-bit mono PCM at the design's sample rate.
#include <cstdint>
#include <string>
#include <vector>

namespace soundgen {

struct Clip {
  std::string name;
  int sampleRate = 22050;
  std::vector<std::int16_t> samples;

  /// Scales a rendered buffer to `peak` of full scale and rounds it to 16 bits.
  static Clip normalised(std::string name, const std::vector<float>& b, float peak, int rate);
  double seconds() const { return sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0.0; }
};

}  // namespace soundgen
