#pragma once
// Destroys its object once its particle system has died out.
#include "engine/core/GameObject.h"

namespace eng {
class ParticleSystem;
}

namespace reef {

class ParticleAutoDestroy final : public eng::Behaviour<ParticleAutoDestroy> {
public:
  eng::ParticleSystem* ps = nullptr;
  void onStart() override;
  void update() override;
  void remap(const eng::CloneMap&) override { ps = nullptr; }
};

}  // namespace reef
