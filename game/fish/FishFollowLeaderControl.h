#pragma once
// Schools: a leader lines up followers (FishFollowControl) in single file
// behind itself and goes once none of them is left.
#include "engine/core/GameObject.h"
#include "game/fish/TransformList.h"

namespace reef {

class Swim;

class FishFollowLeaderControl final : public eng::Behaviour<FishFollowLeaderControl> {
public:
  TransformList _fish;
  int countFish = 1;
  eng::ObjectHandle _FishPre;
  float Distan = 0.5f;
  Swim* _swim = nullptr;
  int minCount = 3;
  int maxCount = 6;

  /// Builds the school behind the leader's current position and heading.
  void FollowStart();
  /// A follower left the screen; the leader goes when its list is empty.
  void destroyOnList(eng::ObjectHandle _trs);
  /// A follower is being destroyed: when no listed follower remains, the leader goes too.
  void memberGone(eng::ObjectHandle member);
  void remap(const eng::CloneMap&) override {
    _fish.clear();
    _swim = nullptr;
  }
};

}  // namespace reef
