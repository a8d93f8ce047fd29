#pragma once
// Schools: a leader lines up followers in single file behind itself; each
// follower repeats every leader turn once it has swum up to the spot where
// the leader began it.
#include "engine/core/GameObject.h"
#include "game/arena/FishManage.h"

namespace reef {

class Swim;
class FishControl;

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

class FishFollowControl final : public eng::Behaviour<FishFollowControl> {
public:
  float DistanceToLeader = 0.2f;
  Swim* _swimLeader = nullptr;
  eng::Ref<FishFollowLeaderControl> _fol;
  Swim* _swim = nullptr;
  FishControl* _fishControl = nullptr;

  void onEnable() override;
  void onDisable() override { unsubscribe(); }
  void onDestroy() override;
  void onBecameInvisible() override;
  void remap(const eng::CloneMap&) override;

  /// Attaches the follower to its leader at its current distance.
  void SetTarget(eng::Transform& leader, float distan);
  /// The leader began a turn: repeat it once this follower reaches the turning point.
  void Handlel_TargetFishRotateStasrt(float angle);
  /// The follower died: it stops listening (it stays in the leader's list).
  void calldie();

private:
  eng::Task _Rotate(float angle);
  void unsubscribe();
  eng::ObjectHandle m_leaderObj;
};

}  // namespace reef
