/*
 * Both helpers recompute an object's placement from the main camera's current view rectangle, so a
 * resized window is followed at the next call, and without a camera they leave the object as it
 * was.
 */
#include "content/ViewAnchor.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

namespace reef {

void ViewAnchor::place() {
  eng::Camera* cam = eng::Camera::main(engine());
  if (!cam) return;
  const eng::Rect v = cam->viewRect();
  const eng::Vec3 p = transform().position();
  transform().setPosition({v.minX + (v.maxX - v.minX) * anchor.x + offset.x,
                           v.minY + (v.maxY - v.minY) * anchor.y + offset.y, p.z});
}

void CoverView::fit() {
  eng::Camera* cam = eng::Camera::main(engine());
  auto* r = gameObject().getComponent<eng::SpriteRenderer>();
  if (!cam || !r) return;
  const eng::Rect v = cam->viewRect();
  const eng::Vec2 size = r->drawSize();
  if (size.x <= 0 || size.y <= 0) return;
  // The larger ratio covers both axes: a 16 by 9 view and an 8 by 6 sprite give max(2, 1.5) = 2.
  const float k = std::max((v.maxX - v.minX) / size.x, (v.maxY - v.minY) / size.y);
  transform().setLocalScale({k, k, 1});
  const eng::Vec3 p = transform().position();
  transform().setPosition({(v.minX + v.maxX) / 2, (v.minY + v.maxY) / 2, p.z});
}

}  // namespace reef
