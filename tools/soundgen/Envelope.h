#pragma once
// A loudness shape: the product of its factors, evaluated sample by sample.
// Factors see the time since their layer started and the note's held length.
#include <vector>

#include "tools/soundgen/Curve.h"

namespace soundgen {

class Envelope final {
public:
  /// Where a sample falls: its index and time in the layer, and the sample where the note's held
  /// length ends (the release factors count from there).
  struct When {
    long index;
    double t;
    long held;
    int rate;
  };

  /// min(1, t/seconds): a linear rise from silence.
  void attack(double seconds);
  /// The curve's value as a factor (e.g. a decay, a swell or a slow wobble).
  void level(Curve c);
  /// 1 until `after` seconds past the held length, then e^(−Δ/tau).
  void release(double tau, double after);
  /// The curve's value until `seconds`; after that e^(−Δ/thenTau), or silence when thenTau is 0.
  void until(double seconds, Curve before, double thenTau);

  double at(const When& w) const;
  bool empty() const { return m_factors.empty(); }

private:
  enum class Kind { Attack, Level, Release, Until };
  struct Factor {
    Kind kind;
    double a, b;
    Curve curve;
  };
  std::vector<Factor> m_factors;
};

}  // namespace soundgen
