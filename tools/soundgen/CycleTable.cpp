/*
 * Fills tables with one cycle of a waveform, either a plain sine or a normalised sum of harmonics.
 */
#include "tools/soundgen/CycleTable.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

// m_t takes its size from m_steps, so m_steps must stay declared before it.
CycleTable::CycleTable(int steps) : m_steps(std::max(1, steps)), m_t(static_cast<std::size_t>(m_steps) + 1, 0.0f) {}

CycleTable CycleTable::sine(int steps) {
  CycleTable t(steps);
  for (int i = 0; i <= t.m_steps; ++i)
    t.m_t[static_cast<std::size_t>(i)] = static_cast<float>(std::sin(kTau * i / t.m_steps));
  return t;
}

CycleTable CycleTable::harmonics(const std::vector<Harmonic>& mix, double drive, int steps) {
  CycleTable t(steps);
  double peak = 0;
  for (int i = 0; i <= t.m_steps; ++i) {
    double x = 0;
    for (const Harmonic& h : mix) x += h.amplitude * std::sin(kTau * h.multiple * i / t.m_steps);
    // Shaping comes before the peak is measured, so the scaling below brings a squashed wave back
    // to 1.
    if (drive > 0) x = std::tanh(drive * x);
    t.m_t[static_cast<std::size_t>(i)] = static_cast<float>(x);
    peak = std::max(peak, std::fabs(x));
  }
  // A mix that sums to silence keeps its zeros.
  if (peak > 0)
    for (float& v : t.m_t) v = static_cast<float>(v / peak);
  return t;
}

// The table lives until the program ends, so callers may keep a pointer to it.
const CycleTable& CycleTable::unitSine() {
  static const CycleTable table = sine(4096);
  return table;
}

}  // namespace soundgen
