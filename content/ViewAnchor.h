#pragma once
// Scene helpers that keep world objects framed as the window changes size.
#include "engine/core/GameObject.h"

namespace reef {

/// Pins a world object to a normalized point of the main camera's view (0,0 bottom-left) plus an offset.
class ViewAnchor final : public eng::Behaviour<ViewAnchor> {
public:
  eng::Vec2 anchor{0.5f, 0.0f};
  eng::Vec2 offset{0, 0};
  void onEnable() override { place(); }
  void update() override { place(); }
  void place();
};

/// Scales a sprite so that it covers the main camera's whole view (backgrounds).
class CoverView final : public eng::Behaviour<CoverView> {
public:
  void onEnable() override { fit(); }
  void update() override { fit(); }
  void fit();
};

}  // namespace reef
