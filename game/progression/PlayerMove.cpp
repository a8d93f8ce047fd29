/*
 * Moves the object toward the held pointer at a limited speed, within a fixed area. A press that a
 * button took does not steer.
 */
#include "game/progression/PlayerMove.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

namespace reef {

void PlayerMove::update() {
  const eng::Input& in = engine().input();
  if (in.pointerPressed()) m_steering = !in.pressConsumed();
  if (!in.pointerHeld()) m_steering = false;
  // Clears the flag rather than pausing, so steering needs a new press after the object is hidden
  // again.
  if (eng::GameObject* stop = stopWhenShown.get(); stop && stop->activeInHierarchy()) m_steering = false;
  if (!m_steering) return;
  const eng::Camera* cam = eng::Camera::main(engine());
  if (!cam) return;
  const eng::Vec2 p = in.pointerPosition();
  const eng::Vec3 target = cam->screenToWorldPoint({p.x, p.y, 0});
  eng::Transform& t = transform();
  const eng::Vec3 at = t.position();
  const float dx = target.x - at.x, dy = target.y - at.y;
  const float dist = std::sqrt(dx * dx + dy * dy);
  // Already at the target; dividing by a distance of zero below would give NaN.
  if (dist < 1e-4f) return;
  // Capped at the distance left, so a long frame cannot overshoot.
  const float step = std::min(dist, speed * engine().time().deltaTime);
  // Each axis is clamped on its own, so it can slide along an edge.
  const float x = std::clamp(at.x + dx / dist * step, area.minX, area.maxX);
  const float y = std::clamp(at.y + dy / dist * step, area.minY, area.maxY);
  t.setPosition({x, y, at.z});
  // Face the way it swims.
  if (std::fabs(dx) > 0.05f)
    if (auto* r = gameObject().getComponent<eng::SpriteRenderer>()) r->flipX = dx < 0;
}

}  // namespace reef
