/*
 * Places anchored UI objects through the UI camera's view and tests points against button
 * rectangles.
 */
#include "engine/render/Ui.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/render/CameraSystem.h"

namespace eng {

void UiAnchor::place() {
  const CameraView v = CameraSystem::uiView(engine());
  // Pixel y runs downwards, so anchor.y is flipped: at height 600, an anchor.y of 1 gives pixel 0,
  // the top edge.
  const Vec3 at = v.toWorld({anchor.x * static_cast<float>(v.width), (1 - anchor.y) * static_cast<float>(v.height), 0});
  const Vec3 p = transform().position();
  transform().setPosition({at.x + offset.x, at.y + offset.y, p.z});
}

void UiButton::click() {
  if (onClick) onClick();
}

bool UiButton::hit(Vec2 uiPoint) const {
  const Vec3 p = transform().position();
  const Vec3 s = transform().lossyScale();
  // Absolute values keep a mirrored button's rectangle the right way round.
  const float hw = std::fabs(size.x * s.x) * 0.5f, hh = std::fabs(size.y * s.y) * 0.5f;
  return Rect{p.x - hw, p.y - hh, p.x + hw, p.y + hh}.contains(uiPoint);
}

}  // namespace eng
