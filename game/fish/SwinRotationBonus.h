#pragma once
// Swings a bonus-stage fish toward the heading `a` once it has been on screen.
#include "engine/core/GameObject.h"

namespace reef {

class SwinRotationBonus final : public eng::Behaviour<SwinRotationBonus> {
public:
  bool _check = false;
  float a = 0;

  void onBecameVisible() override { _check = true; }
  void update() override;
};

}  // namespace reef
