#pragma once
// The win screen's way on: raises the stored level number (stopping at the
// last level, 4), saves it and returns to the level map, the scene at
// position 1 of the build list.
#include "engine/core/GameObject.h"

namespace reef {

class WinControl final : public eng::Behaviour<WinControl> {
public:
  /// Highest level number the stored "LEVEL" is raised to.
  static constexpr int kLastLevel = 4;
  /// Build-list position of the level map.
  static constexpr int kLevelMapIndex = 1;

  int levelx = 0;  // the level number just stored

  void Tolevelselect();
  /// The level number after `stored`: one more, held within 1 .. kLastLevel
  /// (a stored value is untrusted: a negative or oversized one never overflows).
  static int nextLevel(int stored);
};

}  // namespace reef
