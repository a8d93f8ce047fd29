/*
 * Grades a win by its time and keeps the latest result in one shared object.
 */
#include "game/progression/LevelStars.h"

#include <cmath>

namespace reef {

int starsForTime(float seconds, float parSeconds) {
  if (!std::isfinite(seconds) || !std::isfinite(parSeconds) || seconds < 0 || parSeconds <= 0) return 1;
  if (seconds <= parSeconds) return 3;
  // With par 10, 20 s still earns 2 stars and 20.1 s earns 1.
  if (seconds <= 2 * parSeconds) return 2;
  return 1;
}

LevelResult& lastLevelResult() {
  static LevelResult r;
  return r;
}

}  // namespace reef
