#pragma once
// Pins a world object to a normalized point of the main camera's view
// (0,0 bottom-left) plus an offset, so it stays framed as the window changes size.
#include "engine/core/GameObject.h"

namespace reef {

class ViewAnchor final : public eng::Behaviour<ViewAnchor> {
public:
  eng::Vec2 anchor{0.5f, 0.0f};
  eng::Vec2 offset{0, 0};
  void onEnable() override { place(); }
  void update() override { place(); }
  void place();
};

}  // namespace reef
