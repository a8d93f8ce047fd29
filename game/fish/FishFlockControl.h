#pragma once
// A flock member: steers along its leader's heading, a pull toward the leader
// and a slowly swinging random push, until it dies.
#include "engine/core/GameObject.h"
#include "game/fish/FishFlockLeaderControl.h"

namespace reef {

class Swim;
class FishLife;

class FishFlockControl final : public eng::Behaviour<FishFlockControl> {
public:
  float DistanceToLeader = 50;
  Swim* _swimLeader = nullptr;
  FishLife* _fishControl = nullptr;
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

}  // namespace reef
