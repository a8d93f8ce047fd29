/*
 * Advances the stored level, saves it, then loads the level map.
 */
#include "game/progression/WinControl.h"

#include "engine/core/Engine.h"
#include "game/persistence/ExplicitSaves.h"
#include "game/persistence/PrefKeys.h"

namespace reef {

int WinControl::nextLevel(int stored) {
  if (stored < 0) return 1;
  // Tested before the addition, so the largest int cannot overflow: 0 gives 1, 3 gives 4, 4 stays
  // 4.
  if (stored >= kLastLevel) return kLastLevel;
  return stored + 1;
}

void WinControl::Tolevelselect() {
  levelx = nextLevel(keys::LEVEL.get(engine().prefs()));
  saveLevelAdvance(engine().prefs(), levelx);
  engine().loadScene(kLevelMapIndex);
}

}  // namespace reef
