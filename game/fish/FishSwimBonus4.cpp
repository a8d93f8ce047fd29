/*
 * Turns one pilot object into a column of fish: the pilot takes its own speed first, the file
 * copies that speed and its heading, and the pilot then destroys itself.
 */
#include "game/fish/FishSwimBonus4.h"

#include "engine/core/Engine.h"
#include "game/fish/FishFollowBonusControl.h"
#include "game/fish/SchoolFile.h"
#include "game/fish/Swim.h"
#include "game/fish/SwinRotationBonus.h"

namespace reef {

void FishSwimBonus4::StartBonus4(float index, float direction) {
  eng::Engine& e = engine();
  _swim = gameObject().getComponent<Swim>();
  if (_swim) {
    // SwinRotationBonus turns at most 36 degrees (pi/5 radians) a second, so this speed bends the
    // path to a radius of index units. It must be set before the file copies it.
    _swim->Speed = index * 3.1415927f / 5.0f;
    _swim->RotateSpeed = 38;
  }
  _fish.clear();
  if (countFish >= 1) {
    const float a = direction == 0 ? 270.0f : 90.0f;
    _fish = layOutFile(e, transform(), _FishPre, countFish, Distan, [this, a](eng::GameObject& f, float dist) {
      if (auto* fc = f.getComponent<FishFollowBonusControl>()) fc->SetTarget(transform(), dist);
      f.addComponent<SwinRotationBonus>().a = a;
    });
    for (auto& h : _fish)
      if (auto* s = h->getComponent<Swim>()) s->RotateSpeed = 38;
  }
  e.destroy(&gameObject());
}

}  // namespace reef
