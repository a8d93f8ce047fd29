/*
 * Fills the win screen once from the last level result; with 2 stars, images 0 and 1 are full.
 */
#include "game/progression/WinStars.h"

#include <cmath>

#include "game/progression/LevelStars.h"

namespace reef {

void WinStars::onStart() {
  const LevelResult& r = lastLevelResult();
  for (int i = 0; i < 3; ++i)
    if (stars[i]) stars[i]->sprite = i < r.stars ? fullSprite : emptySprite;
  if (!caption) return;
  // A level below 1 leaves the caption blank instead of showing a number.
  if (r.level < 1) {
    caption->text = "";
    return;
  }
  caption->text = "Level " + std::to_string(r.level) + "  -  " +
                  std::to_string(static_cast<int>(std::lround(r.seconds))) + " s";
}

}  // namespace reef
