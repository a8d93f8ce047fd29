#pragma once
// Arithmetic on stored counts (gold, experience, levels, item counts) that
// stops at the limits of its type instead of wrapping or overflowing.
#include <cmath>
#include <concepts>
#include <limits>

namespace reef::sat {

/// a + b, held at the int type's limits.
template <std::integral T>
constexpr T add(T a, T b) {
  T r{};
  if (!__builtin_add_overflow(a, b, &r)) return r;
  return b > 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
}

/// a - b, held at the int type's limits.
template <std::integral T>
constexpr T sub(T a, T b) {
  T r{};
  if (!__builtin_sub_overflow(a, b, &r)) return r;
  return b < 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
}

/// a * b, held at the int type's limits.
template <std::integral T>
constexpr T mul(T a, T b) {
  T r{};
  if (!__builtin_mul_overflow(a, b, &r)) return r;
  return ((a < 0) != (b < 0)) ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
}

/// a + b in single precision, held within the finite floats (a NaN stays NaN).
inline float add(float a, float b) {
  const float r = a + b;
  if (std::isinf(r) && std::isfinite(a) && std::isfinite(b))
    return r > 0 ? std::numeric_limits<float>::max() : std::numeric_limits<float>::lowest();
  return r;
}

}  // namespace reef::sat
