/*
 * Evaluates a curve at time t by its kind, which also decides what m_a, m_b and m_c mean.
 */
#include "tools/soundgen/Curve.h"

#include <algorithm>
#include <cmath>

#include "tools/soundgen/CycleTable.h"

namespace soundgen {

double Curve::at(double t) const {
  switch (m_kind) {
    case Kind::Constant: return m_a;
    case Kind::Decay: return m_a + m_b * std::exp(-t / m_c);
    case Kind::Ramp: return m_a + m_b * std::min(t / m_c, 1.0);
    // From 440 by -1 octave over 0.5 s, t = 0.25 gives about 311, and from 0.5 on it stays at 220.
    case Kind::Glide: return m_a * std::pow(2.0, std::min(t / m_c, 1.0) * m_b);
    case Kind::Wobble: return m_a + m_b * CycleTable::unitSine().at(m_c * t);
  }
  return m_a;
}

}  // namespace soundgen
