#pragma once
// The bomb of the bomb item: follows the pointer every frame and, on the first
// release it sees, blasts every fish within radius 2 for 1000 damage, leaves
// its blast effect for 1.5 s and vanishes.
#include "engine/core/GameObject.h"

namespace reef {

class BoomControl final : public eng::Behaviour<BoomControl> {
public:
  eng::ObjectHandle eff;  // the blast effect template
  eng::Vec3 _posMouse;    // the pointer's world point this frame

  static constexpr float kRadius = 2.0f;
  static constexpr int kDamage = 1000;
  static constexpr double kEffectSeconds = 1.5;
  /// The bomb floats this far in front of the sea (z).
  static constexpr float kDepth = -6.0f;

  void update() override;

private:
  void explode();
};

}  // namespace reef
