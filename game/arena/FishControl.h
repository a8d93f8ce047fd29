#pragma once
// Health and death of one fish: rolls health when enabled, takes hits, runs
// the death sequence (the death notice, stop, die animation, coin burst,
// payout through the wallet, leave the registry, vanish 0.8 s later) and
// keeps the registry current as the fish comes into view, leaves it or is
// destroyed. The notice and the dying flag sit in FishLife, where the fish's
// own steering reads them.
#include <string>

#include "engine/core/GameObject.h"
#include "game/fish/FishLife.h"

namespace eng {
class Animator;
}

namespace reef {

class FishManage;
class RegistryList;
class Swim;

class FishControl final : public eng::Behaviour<FishControl, FishLife> {
public:
  std::string AnimationName = "Swim";
  std::string AnimationNameDie = "Die";
  eng::Animator* _ani = nullptr;
  int Hp = 1;
  int RndHp = 0;
  int HpMax = 1;
  int RndHpMax = 0;
  Swim* _swim = nullptr;
  int _hp = 0;
  eng::ObjectHandle _checkCollsion;
  bool _checkInvisible = false;
  int _gold = 1;

  void onEnable() override;
  void onBecameVisible() override;
  void onBecameInvisible() override;
  void onDestroy() override;
  void remap(const eng::CloneMap&) override;

  /// One hit of dame damage by the attacker obj.
  void hitDame(int dame, eng::ObjectHandle obj);
  /// The bonus-stage wave reached the fish: it vanishes and pays nothing.
  void CollisionWithWave();

private:
  void die();
  void leaveLists(bool kindListToo);
  void leaveRegistry();
  int m_registryListings = 0;  // its own listings in the registry not yet taken out
  // The kind list its name put it in when it came on screen (none for most
  // fish): leaving reads this instead of comparing the name again.
  RegistryList FishManage::*m_kindList = nullptr;
};

}  // namespace reef
