#pragma once
// Kill counters for scenes outside the arena: Kill1 counts down the stored
// kills left; Kill2 to Kill9 count up in memory. Nothing calls them per frame.
#include "engine/core/GameObject.h"

namespace reef {

class KillPlus final : public eng::Behaviour<KillPlus> {
public:
  int kill = 0;
  int kill1 = 0;
  int kill2 = 0;
  int kill3 = 0;
  int kill4 = 0;
  int kill5 = 0;
  int kill6 = 0;
  int kill7 = 0;
  int kill8 = 0;
  int kill9 = 0;

  /// Stored "KillLeft" (read with `kill` as its default) less one, into `kill` and back into the store.
  void Kill1();
  void Kill2();
  void Kill3();
  void Kill4();
  void Kill5();
  void Kill6();
  void Kill7();
  void Kill8();
  void Kill9();
};

}  // namespace reef
