#pragma once
// An effect spawner: instantiates `spawn` where it stands on its first frame,
// and `explode` when asked.
#include "engine/core/GameObject.h"

namespace reef {

class EffectPlay final : public eng::Behaviour<EffectPlay> {
public:
  eng::ObjectHandle explode;
  eng::ObjectHandle spawn;
  void onStart() override { Spawn(); }
  void Spawn();
  void Explode();
};

}  // namespace reef
