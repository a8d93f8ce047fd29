#include "game/fish/FormationRandom.h"

namespace reef {

int drawCount(eng::Random& rnd, int minCount, int maxCount) {
  // An empty range gives its lower bound rather than a failure.
  return maxCount > minCount ? rnd.range(minCount, maxCount) : minCount;
}

eng::Vec3 insideUnitCircle(eng::Random& rnd) {
  for (;;) {
    const float x = rnd.range(-1.0f, 1.0f), y = rnd.range(-1.0f, 1.0f);
    if (x * x + y * y <= 1.0f) return {x, y, 0};
  }
}

}  // namespace reef
