#include "game/progression/FinishLevel.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/progression/Data.h"
#include "game/progression/LevelStars.h"

namespace reef {

int FinishLevel::lastLevelIndex = -1;

void FinishLevel::onStart() {
  levelIndex = engine().sceneBuildIndex();
  lastLevelIndex = levelIndex;
}

int FinishLevel::RecordWin() {
  if (levelNumber < 1) {
    eng::Log::error("FinishLevel: no level number, the win is not recorded");
    return 0;
  }
  const float seconds = static_cast<float>(engine().time().timeSinceLevelLoad);
  const int stars = starsForTime(seconds, parTime);
  Data::SaveData(engine().prefs(), levelNumber, true, stars);
  lastLevelResult() = LevelResult{levelNumber, stars, seconds};
  return stars;
}

}  // namespace reef
