#pragma once
// Makes a fish meander: at random intervals it asks the fish's Swim for a
// small random turn, until the fish dies.
#include "engine/core/GameObject.h"

namespace reef {

class Swim;
class FishLife;

class FishSignFreeControl final : public eng::Behaviour<FishSignFreeControl> {
public:
  float RotateInterval = 5;
  float RotateIntervalRndRange = 1;
  float RotateAngleRndRange = 30;
  Swim* _swim = nullptr;
  FishLife* _fishControl = nullptr;
  float TimeRotate = 0;
  float ElapseRotate = 0;

  void onEnable() override;
  void update() override;
  void remap(const eng::CloneMap&) override {
    _swim = nullptr;
    _fishControl = nullptr;
  }
  /// The fish died: no more turns.
  void calldie() { setEnabled(false); }

private:
  float drawInterval();
};

}  // namespace reef
