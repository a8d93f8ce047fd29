#pragma once
// The level-up sweep: the wave crosses the sea from right to left, carries
// off every fish it touches and opens the bonus stage once it leaves the screen.
#include "engine/core/GameObject.h"

namespace reef {

class WaveControl final : public eng::Behaviour<WaveControl> {
public:
  float speed = 2;
  void update() override;
  void onTriggerEnter2D(eng::Collider2D& other) override;
  void onBecameInvisible() override;
};

}  // namespace reef
