#pragma once
// Flocks: a leader creates a loose cluster of members (FishFlockControl)
// around itself and goes once none of them is left.
#include "engine/core/GameObject.h"
#include "game/fish/TransformList.h"

namespace reef {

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

}  // namespace reef
