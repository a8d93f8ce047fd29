#pragma once
// On the main camera of a level scene: frames the whole of `area` (world
// units; the play area plus a band for the heads-up display) at every screen
// shape, centred on it, with sea to spare above and below or at the sides.
#include "engine/core/GameObject.h"

namespace reef {

class LevelView final : public eng::Behaviour<LevelView> {
public:
  eng::Rect area{-8, -4.5f, 8, 4.5f};

  void onEnable() override { fit(); }
  void update() override { fit(); }
  void fit();
  /// The camera half-height that shows width x height on a screen of that pixel size.
  static float halfHeightFor(float width, float height, int screenW, int screenH);
};

}  // namespace reef
