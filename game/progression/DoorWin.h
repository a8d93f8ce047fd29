#pragma once
// The level's exit: when the object tagged "Player" touches it, the level's
// result is recorded (through `finish`, when wired) and the level ends in "Win".
#include "engine/core/GameObject.h"
#include "game/progression/FinishLevel.h"

namespace reef {

class DoorWin final : public eng::Behaviour<DoorWin> {
public:
  /// The level's record keeper; the result is committed before the scene is cleared.
  eng::Ref<FinishLevel> finish;

  void onTriggerEnter3D(eng::BoxCollider3D& other) override;
};

}  // namespace reef
