/*
 * Compares one random draw per frame with the number of shots expected in that frame.
 */
#include "game/progression/FireBullet.h"

#include "engine/core/Engine.h"

namespace reef {

void FireBullet::update() {
  const float r = engine().random().value01();
  // At 0.02 s a frame and 1 shot per second, the chance is 0.02.
  if (r < engine().time().deltaTime * shotsPerSeconds) Fire();
}

void FireBullet::Fire() {
  eng::GameObject* muzzle = bulletPoint.get();
  if (!muzzle || !bullet) return;
  engine().instantiate(bullet, muzzle->transform().position(), muzzle->transform().eulerZ());
}

}  // namespace reef
