#pragma once
// Pays 1 gold into the stored wallet every second while it runs; the
// overshoot of each period is dropped, so a period lasts at least a second.
#include "engine/core/GameObject.h"

namespace reef {

class WinTimer final : public eng::Behaviour<WinTimer> {
public:
  float timeLeft = 1;

  void update() override;
};

}  // namespace reef
