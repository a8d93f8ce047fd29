#pragma once
// One cycle of a waveform in a fixed number of steps, read with linear
// interpolation at a phase given in cycles (any real number; only its
// fraction counts). Oscillators read tables instead of calling std::sin, so
// a rich tone costs one read per sample however many partials it has.
#include <cstddef>
#include <vector>

namespace soundgen {

/// 2π, the phase of one cycle in radians.
constexpr double kTau = 6.283185307179586;

class CycleTable final {
public:
  struct Harmonic {
    int multiple;  // of the table's base frequency
    double amplitude;
  };

  /// A sine in `steps` steps.
  static CycleTable sine(int steps);
  /// The sum of the harmonics, shaped by tanh(drive·x) when drive > 0, scaled to a peak of 1.
  static CycleTable harmonics(const std::vector<Harmonic>& mix, double drive, int steps);
  /// The sine every oscillator reads (4096 steps), built once.
  static const CycleTable& unitSine();

  float at(double cycles) const {
    cycles -= static_cast<double>(static_cast<long long>(cycles));
    if (cycles < 0) cycles += 1.0;
    const double x = cycles * m_steps;
    const int i = static_cast<int>(x);
    const float f = static_cast<float>(x - i);
    const float a = m_t[static_cast<std::size_t>(i)];
    return a + (m_t[static_cast<std::size_t>(i) + 1] - a) * f;
  }
  int steps() const { return m_steps; }

private:
  explicit CycleTable(int steps);
  int m_steps;
  std::vector<float> m_t;  // steps + 1 values: the last repeats the first, for the interpolation
};

}  // namespace soundgen
