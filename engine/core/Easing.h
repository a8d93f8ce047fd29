#pragma once
// Tween curves. Each maps t in [0, 1] to progress, 0 at t = 0 and 1 at t = 1.
namespace eng {

enum class Ease { Linear, EaseOutBack, EaseOutElastic };

/// Progress of the curve at t (t clamped to [0, 1]).
float easeValue(Ease ease, float t);

}  // namespace eng
