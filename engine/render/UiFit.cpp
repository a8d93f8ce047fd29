/*
 * Derives UI scales and sizes from the UI camera's current view, redone on enable and on each
 * update so that they follow a resized window.
 */
#include "engine/render/UiFit.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/render/CameraSystem.h"
#include "engine/render/Ui.h"

namespace eng {

float UiFit::scaleFor(Vec2 box, float edge, float most, float viewW, float viewH) {
  if (box.x <= 0 || box.y <= 0) return 1;
  const float w = std::max(0.0f, viewW - 2 * edge), h = std::max(0.0f, viewH - 2 * edge);
  // The tightest limit wins: a 10 x 6 box with edge 0.1 in a 16 x 9 view gives min(1.58, 1.47, 2),
  // about 1.47.
  const float k = std::min({w / box.x, h / box.y, most});
  return k > 0 ? k : 0.01f;  // a vanishing view still keeps a drawable scale
}

void UiFit::fit() {
  const CameraView v = CameraSystem::uiView(engine());
  const float k = scaleFor(size, margin, maxScale, 2 * v.halfWidth(), 2 * v.halfHeight);
  transform().setLocalScale({k, k, 1});
}

void UiScreenCover::cover() {
  const CameraView v = CameraSystem::uiView(engine());
  const Vec3 s = transform().lossyScale();
  // Dividing by the object's world scale cancels it out; the floor of 0.001 avoids dividing by
  // zero.
  const Vec2 size{2 * v.halfWidth() / std::max(1e-3f, std::fabs(s.x)), 2 * v.halfHeight / std::max(1e-3f, std::fabs(s.y))};
  if (auto* img = gameObject().getComponent<UiImage>()) img->size = size;
  if (auto* b = gameObject().getComponent<UiButton>()) b->size = size;
}

}  // namespace eng
