#include "game/fish/SwinRotationBonus.h"

#include "engine/core/Engine.h"

namespace reef {

void SwinRotationBonus::update() {
  if (!_check) return;
  const float dt = engine().time().deltaTime;
  eng::Transform& t = transform();
  // A straight step in Euler space: no wrap-around, 36 degrees per second at most.
  const eng::Vec3 e = eng::Vec3::moveTowards(t.eulerAngles(), {0, 0, a}, dt * 180.0f / 5.0f);
  t.setEulerAngles(e);
}

}  // namespace reef
