#pragma once
// The scrolling water over the arena's background.
#include "engine/core/GameObject.h"

namespace eng {
class SpriteRenderer;
}

namespace reef {

class WaveQuadControl final : public eng::Behaviour<WaveQuadControl> {
public:
  float speed = 1;
  eng::SpriteRenderer* ren = nullptr;
  void onStart() override;
  void update() override;
  void remap(const eng::CloneMap&) override { ren = nullptr; }
  /// The offset for t seconds since the scene loaded: frac(t x speed / 20), in [0, 1).
  static float offsetAt(double t, float speed);
};

}  // namespace reef
