#pragma once
// The reward effects of a kill: the score text (which pays the gold when its
// flight ends), the coin burst, an effect spawner and a particle remover.
#include "engine/core/GameObject.h"

namespace eng {
class Camera;
class UiText;
class ParticleSystem;
}  // namespace eng

namespace reef {

class effScoreTextControl final : public eng::Behaviour<effScoreTextControl> {
public:
  eng::Camera* uiCam = nullptr;
  eng::Ref<eng::UiText> _lb;

  void remap(const eng::CloneMap& map) override;
  void onDestroy() override;
  /// Shows "+gold" (with "xN" under a multiplier) over the world point _trs and pays on landing.
  void InitEffScore(eng::Vec3 _trs, int gold);

private:
  void pay();
  int m_gold = 0;
  bool m_pending = false;  // initialised and not paid yet
};

/// The coin burst: flies to the wallet corner (3.4, 3.4) and vanishes.
class coinEffControl final : public eng::Behaviour<coinEffControl> {
public:
  void onStart() override;
};

/// Instantiates `spawn` where it stands on its first frame, and `explode` when asked.
class EffectPlay final : public eng::Behaviour<EffectPlay> {
public:
  eng::ObjectHandle explode;
  eng::ObjectHandle spawn;
  void onStart() override { Spawn(); }
  void Spawn();
  void Explode();
};

/// Destroys its object once its particle system has died out.
class ParticleAutoDestroy final : public eng::Behaviour<ParticleAutoDestroy> {
public:
  eng::ParticleSystem* ps = nullptr;
  void onStart() override;
  void update() override;
  void remap(const eng::CloneMap&) override { ps = nullptr; }
};

}  // namespace reef
