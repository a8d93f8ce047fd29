#pragma once
// Fires `bullet` from `bulletPoint` at random moments: each frame a shot
// with the chance frame time x shotsPerSeconds, so at most one a frame and on
// average shotsPerSeconds a second while that product stays below 1.
#include "engine/core/GameObject.h"

namespace reef {

class FireBullet final : public eng::Behaviour<FireBullet> {
public:
  eng::ObjectHandle bullet;       // template
  eng::ObjectHandle bulletPoint;  // muzzle: position and heading of new bullets
  float shotsPerSeconds = 1;

  void update() override;
  /// Creates one bullet at the muzzle.
  void Fire();
};

}  // namespace reef
