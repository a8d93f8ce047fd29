#pragma once
// On the main camera of a level scene: frames the whole play area
// (width x height world units, centred on the camera) at every screen shape,
// with sea to spare above and below or at the sides.
#include "engine/core/GameObject.h"

namespace reef {

class LevelView final : public eng::Behaviour<LevelView> {
public:
  float width = 16;
  float height = 9;

  void onEnable() override { fit(); }
  void update() override { fit(); }
  void fit();
  /// The camera half-height that shows width x height on a screen of that pixel size.
  static float halfHeightFor(float width, float height, int screenW, int screenH);
};

}  // namespace reef
