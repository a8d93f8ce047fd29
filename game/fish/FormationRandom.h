#pragma once
// Random draws the formations share: how many fish a formation gets, and a
// point of the unit disc (flock placement and the flock's swinging push).
#include "engine/core/Math.h"
#include "engine/core/Random.h"

namespace reef {

/// The count of a formation drawn in [minCount, maxCount); minCount when the range is empty.
int drawCount(eng::Random& rnd, int minCount, int maxCount);

/// A uniform point of the unit disc (z = 0), by rejection.
eng::Vec3 insideUnitCircle(eng::Random& rnd);

}  // namespace reef
