/*
 * Recomputes the position from the camera's current view and keeps the object's own z; without a
 * main camera it stays put.
 */
#include "game/arena/ViewAnchor.h"

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"

namespace reef {

void ViewAnchor::place() {
  eng::Camera* cam = eng::Camera::main(engine());
  if (!cam) return;
  const eng::Rect v = cam->viewRect();
  const eng::Vec3 p = transform().position();
  // With a view from x = -6 to 6, anchor.x 0.5 gives 0 before the offset.
  transform().setPosition({v.minX + (v.maxX - v.minX) * anchor.x + offset.x,
                           v.minY + (v.maxY - v.minY) * anchor.y + offset.y, p.z});
}

}  // namespace reef
