#pragma once
// Bonus-stage schools: a row leader with a fixed number of followers
// (FishFollowBonusControl); it goes once its row is cleared.
#include "engine/core/GameObject.h"
#include "game/fish/TransformList.h"

namespace reef {

class Swim;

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

}  // namespace reef
