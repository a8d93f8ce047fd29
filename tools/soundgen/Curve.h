#pragma once
// A value that changes over a sound's time t (seconds): a level, a frequency,
// a filter coefficient or a modulation index.
namespace soundgen {

class Curve final {
public:
  enum class Kind { Constant, Decay, Ramp, Glide, Wobble };

  /// v
  static Curve constant(double v) { return {Kind::Constant, v, 0, 0}; }
  /// base + plus·e^(−t/tau)
  static Curve decay(double base, double plus, double tau) { return {Kind::Decay, base, plus, tau}; }
  /// from + by·min(t/over, 1)
  static Curve ramp(double from, double by, double over) { return {Kind::Ramp, from, by, over}; }
  /// from·2^(octaves·min(t/over, 1)): a glide by octaves
  static Curve glide(double from, double octaves, double over) { return {Kind::Glide, from, octaves, over}; }
  /// base + depth·sin(2π·rate·t)
  static Curve wobble(double base, double depth, double rate) { return {Kind::Wobble, base, depth, rate}; }

  double at(double t) const;
  bool isConstant() const { return m_kind == Kind::Constant; }
  Kind kind() const { return m_kind; }

private:
  Curve(Kind kind, double a, double b, double c) : m_kind(kind), m_a(a), m_b(b), m_c(c) {}
  Kind m_kind;
  double m_a, m_b, m_c;
};

}  // namespace soundgen
