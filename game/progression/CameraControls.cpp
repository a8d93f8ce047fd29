#include "game/progression/CameraControls.h"

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"

namespace reef {
namespace {
// Holds v inside [lo, hi]. When the map is narrower (or lower) than the view
// the limits cross (lo > hi); the camera then sits at the lower limit, every
// frame, instead of jumping between the two.
float clampToLimits(float v, float lo, float hi) {
  if (v < lo || lo > hi) return lo;
  if (v > hi) return hi;
  return v;
}
}  // namespace

void CameraControls::onCreate() { gameObject().setTag("MainCamera"); }

void CameraControls::onStart() {
  eng::Transform& t = transform();
  if (!(defaultPosition == eng::Vec3{0, 0, 0})) {
    const eng::Vec3 p = t.position();
    t.setPosition({defaultPosition.x, defaultPosition.y, p.z});
  }
  // The map's size is the editor's box; the pan rectangle only places its centre.
  const eng::Vec3 map = bounds.size();
  mapX = map.x;
  mapY = map.y;
  bounds = Bounds::fromMinMax({sizeX.x, sizeX.y, 0}, {sizeY.x, sizeY.y, 0});
  const eng::Vec3 c = bounds.center;

  const eng::Camera* view = eng::Camera::main(engine());
  if (!view) view = gameObject().getComponent<eng::Camera>();
  vertExtent = view ? view->halfHeight() : 0.0f;
  const eng::Screen& s = engine().screen();
  horzExtent = s.height > 0 ? vertExtent * static_cast<float>(s.width) / static_cast<float>(s.height) : 0.0f;

  minX = c.x - mapX / 2 + horzExtent;
  maxX = c.x + mapX / 2 - horzExtent;
  minY = c.y - mapY / 2 + vertExtent;
  maxY = c.y + mapY / 2 - vertExtent;
}

void CameraControls::update() {
  DragCam();
  clampToMap();
}

void CameraControls::DragCam() {
  const eng::Input& in = engine().input();
  if (in.touchCount() < 1 || in.firstTouchPhase() != eng::TouchPhase::Moved) return;
  // Screen pixels run down the screen; the world's y runs up.
  const eng::Vec2 d = in.firstTouchDelta();
  touchPos = {d.x, -d.y, 0};
  switch (dragAxes) {
    case DragAxes::XY: moveDir = touchPos; break;
    case DragAxes::X: moveDir = {touchPos.x, 0, 0}; break;
    case DragAxes::y: moveDir = {0, touchPos.y, 0}; break;
  }
  eng::Transform& t = transform();
  t.setPosition(t.position() - moveDir * (dragSpeed * engine().time().deltaTime));
}

void CameraControls::clampToMap() {
  eng::Transform& t = transform();
  const eng::Vec3 p = t.position();
  t.setPosition({clampToLimits(p.x, minX, maxX), clampToLimits(p.y, minY, maxY), p.z});
}

}  // namespace reef
