#pragma once
// The cannon: turns toward each tap and fires a bullet when the wallet pays
// for it; changes level with two buttons (wrapping 1..9); turns into a rocket
// for one free blast when the rocket gauge fills.
#include "engine/core/GameObject.h"

namespace eng {
class Animator;
class SpriteRenderer;
}  // namespace eng

namespace reef {

class GunControl final : public eng::Behaviour<GunControl> {
public:
  static GunControl* Instance;
  eng::ObjectHandle Bullet;
  /// Gold multiplier of fish payouts: 1, or 2 / 3 while an item runs.
  static int BonusCoin;
  eng::ObjectHandle tenlua;
  eng::ObjectHandle _effboom;
  eng::ObjectHandle popUp;
  bool _checkfire = true;
  bool _tenlua = false;
  eng::Animator* _ani = nullptr;
  int _levelGun = 1;

  void onStart() override;
  void onDestroy() override;

  /// One tap: aim at the pointer, then fire a bullet, show the popup or launch the rocket.
  void Fire();
  void PlusGun();
  void MinusGun();
  /// Arms the rocket (the rocket gauge is full). During a blast, until the
  /// cannon has grown back, the arming waits and runs when the blast ends.
  void ChangtoRocket();

private:
  void explodeRocket();
  eng::SpriteRenderer* renderer() const;
  bool m_blasting = false;        // from the rocket's blast until the cannon has grown back
  bool m_armAfterBlast = false;   // the blast's kills filled the gauge again
};

}  // namespace reef
