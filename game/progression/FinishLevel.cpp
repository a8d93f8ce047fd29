/*
 * Notes which level scene is running, then turns a win into stars, stored keys and an in-memory
 * result. RecordWin counts time from the level load, so call it before another scene loads.
 */
#include "game/progression/FinishLevel.h"

#include "engine/prefs/PrefStore.h"
#include "game/persistence/PrefKeys.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/progression/Data.h"
#include "game/progression/LevelStars.h"

namespace reef {

int FinishLevel::lastLevelIndex = -1;

void FinishLevel::onStart() {
  levelIndex = engine().sceneBuildIndex();
  // Static, so it outlives this scene and LevelMenu can replay the level from another one.
  lastLevelIndex = levelIndex;
}

int FinishLevel::RecordWin() {
  if (levelNumber < 1) {
    eng::Log::error("FinishLevel: no level number, the win is not recorded");
    return 0;
  }
  const float seconds = static_cast<float>(engine().time().timeSinceLevelLoad);
  const int stars = starsForTime(seconds, parTime);
  eng::PrefStore& store = engine().prefs();
  {
    // The result, the play count and the prize it earns go in one commit.
    eng::PrefBatch batch(store);
    Data::SaveData(store, levelNumber, true, stars);
    keys::PlayTime.add(store, 1);
    keys::PrizesWon.add(store, 1);
  }
  // Holds this win's own stars, even when the store keeps a better earlier count.
  lastLevelResult() = LevelResult{levelNumber, stars, seconds};
  return stars;
}

}  // namespace reef
