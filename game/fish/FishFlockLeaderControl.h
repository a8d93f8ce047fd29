#pragma once
// Flocks: a leader creates a loose cluster of members around itself; each
// member steers along the leader's heading, a pull toward the leader and a
// slowly swinging random push.
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "game/arena/FishManage.h"

namespace reef {

class Swim;
class FishControl;

class FishFlockLeaderControl final : public eng::Behaviour<FishFlockLeaderControl> {
public:
  TransformList _fish;
  int countFish = 1;
  eng::ObjectHandle _FishPre;
  int minCount = 3;
  int maxCount = 6;

  /// Builds the flock around the leader's current position.
  void FlockStart();
  /// A member left the screen; the leader goes when its list is empty.
  void destroyOnList(eng::ObjectHandle _trs);
  /// A member is being destroyed: when no listed member remains, the leader goes too.
  void memberGone(eng::ObjectHandle member);
  void remap(const eng::CloneMap&) override { _fish.clear(); }
};

class FishFlockControl final : public eng::Behaviour<FishFlockControl> {
public:
  float DistanceToLeader = 50;
  Swim* _swimLeader = nullptr;
  FishControl* _fishControl = nullptr;
  eng::ObjectHandle _trLeader;
  eng::Ref<FishFlockLeaderControl> _fol;
  Swim* _swim = nullptr;
  eng::Transform* _tr = nullptr;
  eng::Vec3 DirectionRndForce;
  float CohesionDistance = 0;
  eng::Vec3 DirectionToLeader;
  float ElapseRotate = 0;
  float TimeRotate = 1;
  float SpeedRotate = 180;
  float AngleActiveRotate = 0;
  bool IsRotating = true;
  eng::Vec3 RndForceRotate;
  float RotateSpdWithDirection = 180;
  float ElapseIntervalRotate = 0;
  float TimeIntervalRotate = 1;

  void onEnable() override;
  void update() override;
  void onBecameInvisible() override;
  void onDestroy() override;
  void remap(const eng::CloneMap&) override;

  /// Attaches the member to its leader.
  void SetLeader(eng::Transform& _leader);
  /// The member died: steering and swinging stop.
  void calldie() { setEnabled(false); }
};

/// The count of a formation drawn in [minCount, maxCount); minCount when the range is empty.
int drawCount(eng::Random& rnd, int minCount, int maxCount);

}  // namespace reef
