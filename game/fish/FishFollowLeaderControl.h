#pragma once
// Schools: a leader lines up followers in single file behind itself; each
// follower repeats every leader turn once it has swum up to the spot where
// the leader began it.
#include "engine/core/GameObject.h"
#include "game/arena/FishManage.h"
#include "game/fish/FileFollower.h"

namespace reef {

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

class FishFollowControl final : public eng::Behaviour<FishFollowControl, FileFollower<FishFollowLeaderControl>> {
public:
  void onDisable() override { unsubscribe(); }
  void onDestroy() override;
  void onBecameInvisible() override;
  /// The follower died: it stops listening (it stays in the leader's list).
  void calldie() override;
};

}  // namespace reef
