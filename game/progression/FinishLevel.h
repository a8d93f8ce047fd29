#pragma once
// A level scene's record keeper. On its first frame it notes the build
// index of the loaded scene (`levelIndex`, beside the editor's
// `nextLevelIndex`); when the level is won it records the result: finished,
// with the stars its time earns against `parTime`.
#include "engine/core/GameObject.h"

namespace reef {

class FinishLevel final : public eng::Behaviour<FinishLevel> {
public:
  int levelIndex = -1;
  int nextLevelIndex = -1;
  /// Which level this is (the n of "LV" + n, the map's level number).
  int levelNumber = 0;
  /// Seconds within which a win earns three stars.
  float parTime = 10;

  /// Build index of the last level scene started in this run, -1 before any.
  static int lastLevelIndex;

  void onStart() override;
  /// Records the win now (one commit) and returns the stars it earned.
  int RecordWin();
};

}  // namespace reef
