#pragma once
// The record of finished levels that the level map reads.
#include "engine/prefs/PrefStore.h"

namespace reef {

class Data {
 public:
  /// Records a level result: the finished flag is always overwritten; the
  /// star count is stored only when it beats the stored best, so it never falls.
  /// Both writes go out in one commit.
  static void SaveData(eng::PrefStore& store, int levelIndex, bool isFinished, int starsCount);
};

}  // namespace reef
