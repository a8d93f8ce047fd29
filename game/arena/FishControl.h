#pragma once
// Health and death of one fish: rolls health when enabled, takes hits, runs
// the death sequence (stop, die animation, coin burst, payout through the
// wallet, leave the registry, vanish 0.8 s later) and keeps the registry
// current as the fish comes into view, leaves it or is destroyed.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace eng {
class Animator;
}

namespace reef {

class Swim;

class FishControl final : public eng::Behaviour<FishControl> {
public:
  /// The death notification: subscribers run in the order they subscribed.
  class CallDie {
  public:
    /// Subscribes fn on behalf of owner (skipped once owner is gone).
    void add(eng::ObjectHandle owner, std::function<void()> fn) { m_subs.push_back({owner, std::move(fn)}); }
    void operator()() const;
    std::size_t size() const { return m_subs.size(); }

  private:
    struct Sub {
      eng::ObjectHandle owner;
      std::function<void()> fn;
    };
    std::vector<Sub> m_subs;
  };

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
  CallDie _callDie;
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
  bool dying() const { return m_dead; }

private:
  void die();
  void leaveLists(bool kindListToo);
  bool m_dead = false;
};

}  // namespace reef
