/*
 * Recomputes scale and position from the camera's current view on each call, so no resize event is
 * needed. A missing camera or renderer, or an empty sprite, leaves the transform untouched.
 */
#include "game/arena/CoverView.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

namespace reef {

void CoverView::fit() {
  eng::Camera* cam = eng::Camera::main(engine());
  auto* r = gameObject().getComponent<eng::SpriteRenderer>();
  if (!cam || !r) return;
  const eng::Rect v = cam->viewRect();
  const eng::Vec2 size = r->drawSize();
  if (size.x <= 0 || size.y <= 0) return;
  // For a 16 by 9 view and a 4 by 3 sprite the ratios are 4 and 3; 4 fills the width and overflows
  // the height, while 3 would leave gaps.
  const float k = std::max((v.maxX - v.minX) / size.x, (v.maxY - v.minY) / size.y);
  transform().setLocalScale({k, k, 1});
  const eng::Vec3 p = transform().position();
  transform().setPosition({(v.minX + v.maxX) / 2, (v.minY + v.maxY) / 2, p.z});
}

}  // namespace reef
