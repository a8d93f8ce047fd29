/*
 * Stores a level's finished flag first, so the early return on the star count cannot skip it.
 */
#include "game/progression/Data.h"

#include "game/persistence/PrefKeys.h"

namespace reef {

void Data::SaveData(eng::PrefStore& store, int levelIndex, bool isFinished, int starsCount) {
  eng::PrefBatch batch(store);
  keys::isFinished.set(store, levelIndex, isFinished);
  // A stored 3 against a new 2 stops here; with no stored count, even 0 is written.
  if (keys::startsCount.present(store, levelIndex) && keys::startsCount.get(store, levelIndex) >= starsCount)
    return;
  keys::startsCount.set(store, levelIndex, starsCount);
}

}  // namespace reef
