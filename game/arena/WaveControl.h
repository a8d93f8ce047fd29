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

  /// Fits the wave to the view: it starts just outside the right edge (x = 8
  /// on a 1280x720 screen) and its trigger and picture reach as far beyond the
  /// top and bottom as on that screen (a 12-unit trigger over a 7.2-unit view).
  void fitTo(const eng::Rect& view);
};

}  // namespace reef
