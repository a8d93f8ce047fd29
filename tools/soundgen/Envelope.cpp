/*
 * Collects the factors of a loudness shape and multiplies them together for each sample. Adding a
 * factor never replaces an earlier one, and with none the result is 1.
 */
#include "tools/soundgen/Envelope.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

void Envelope::attack(double seconds) { m_factors.push_back({Kind::Attack, seconds, 0, Curve::constant(1)}); }

void Envelope::level(Curve c) { m_factors.push_back({Kind::Level, 0, 0, c}); }

void Envelope::release(double tau, double after) {
  m_factors.push_back({Kind::Release, tau, after, Curve::constant(1)});
}

// Here a is the switch time and b the decay constant; in a Release factor a is the decay constant
// and b the delay.
void Envelope::until(double seconds, Curve before, double thenTau) {
  m_factors.push_back({Kind::Until, seconds, thenTau, before});
}

double Envelope::at(const When& w) const {
  double e = 1.0;
  for (const Factor& f : m_factors) {
    switch (f.kind) {
      case Kind::Attack: e *= std::min(1.0, w.t / f.a); break;
      case Kind::Level: e *= f.curve.at(w.t); break;
      case Kind::Release: {
        // The first sample past the end of the hold still has the full level.
        const long from = w.held + std::lround(f.b * w.rate);
        // With held = 100, b = 0.01 and rate = 1000, from is 110: sample 111 gets e^0 = 1 and
        // sample 112 is the first to drop.
        if (w.index > from) e *= std::exp(-static_cast<double>(w.index - from - 1) / (f.a * w.rate));
        break;
      }
      // Past the switch the curve no longer counts: the decay starts from 1, whatever value the
      // curve had reached.
      case Kind::Until:
        if (w.t < f.a)
          e *= f.curve.at(w.t);
        else
          e *= f.b > 0 ? std::exp(-(w.t - f.a) / f.b) : 0.0;
        break;
    }
  }
  return e;
}

}  // namespace soundgen
