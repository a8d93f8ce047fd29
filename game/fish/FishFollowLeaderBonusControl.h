#pragma once
// Bonus-stage schools: a row leader with a fixed number of followers, and the
// followers, which leave their leader's list when they die as well as when
// they leave the screen, so a row leader goes once its row is cleared.
#include "engine/core/GameObject.h"
#include "game/arena/FishManage.h"
#include "game/fish/FileFollower.h"

namespace reef {

class FishFollowLeaderBonusControl final : public eng::Behaviour<FishFollowLeaderBonusControl> {
public:
  TransformList _fish;
  int countFish = 1;
  eng::ObjectHandle _FishPre;
  float Distan = 0.5f;
  Swim* _swim = nullptr;

  /// Lines up countFish followers behind the leader's position and heading.
  void FollowStart();
  /// A follower died or left; the leader goes when its list is empty.
  void destroyOnList(eng::ObjectHandle _trs);
  void remap(const eng::CloneMap&) override {
    _fish.clear();
    _swim = nullptr;
  }
};

/// Unlike a school follower it also leaves its leader's list when disabled or destroyed.
class FishFollowBonusControl final
    : public eng::Behaviour<FishFollowBonusControl, FileFollower<FishFollowLeaderBonusControl>> {
public:
  void onDisable() override { leave(); }
  void onDestroy() override { leave(); }
  void onBecameInvisible() override { leave(); }
  void calldie() override { setEnabled(false); }

private:
  void leave();
};

}  // namespace reef
