/*
 * Recomputes the camera's centre and half-height every frame, so a changed screen size or area
 * takes effect at once.
 */
#include "game/progression/LevelView.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"

namespace reef {

float LevelView::halfHeightFor(float width, float height, int screenW, int screenH) {
  // Without a usable screen size there is no aspect to divide by, so only the height is fitted.
  if (screenW <= 0 || screenH <= 0) return height / 2;
  const float aspect = static_cast<float>(screenW) / static_cast<float>(screenH);
  // The larger need wins: 16 x 9 on a square screen takes max(4.5, 8) = 8.
  return std::max(height / 2, width / 2 / aspect);
}

void LevelView::fit() {
  auto* cam = gameObject().getComponent<eng::Camera>();
  if (!cam) return;
  eng::Transform& t = transform();
  t.setPosition({(area.minX + area.maxX) / 2, (area.minY + area.maxY) / 2, t.position().z});
  cam->followScreen = false;
  cam->orthographicSize = halfHeightFor(area.maxX - area.minX, area.maxY - area.minY, engine().screen().width,
                                        engine().screen().height);
}

}  // namespace reef
