/*
 * Moves the object along its z rotation each frame until its age passes the lifetime.
 */
#include "game/progression/Torpedo.h"

#include <cmath>

#include "engine/core/Engine.h"

namespace reef {

void Torpedo::update() {
  const float dt = engine().time().deltaTime;
  m_age += dt;
  if (m_age > lifetime) {
    engine().destroy(&gameObject());
    return;
  }
  eng::Transform& t = transform();
  // Degrees to radians: a heading of 0 moves along +x, 90 along +y.
  const float a = t.eulerZ() * 3.14159265f / 180.0f;
  const eng::Vec3 p = t.position();
  t.setPosition({p.x + std::cos(a) * speed * dt, p.y + std::sin(a) * speed * dt, p.z});
}

}  // namespace reef
