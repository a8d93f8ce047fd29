/*
 * Turns tween time into progress, pinning both ends before any curve formula runs.
 */
#include "engine/core/Easing.h"

#include <cmath>

namespace eng {

float easeValue(Ease ease, float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::EaseOutBack: {
      // Overshoots by about 10% before settling.
      const float s = 1.70158f;
      const float u = t - 1;
      return u * u * ((s + 1) * u + s) + 1;
    }
    case Ease::EaseOutElastic: {
      const float p = 0.3f;
      // At t = 1 the wave still has amplitude 2^-10, so the early return gives the exact 1.
      return std::pow(2.0f, -10.0f * t) * std::sin((t - p / 4) * (2 * 3.14159265f) / p) + 1;
    }
  }
  return t;
}

}  // namespace eng
