#pragma once
// Sways an object to and fro about where it started: `reach` away at the
// ends, one full swing every `period` seconds (jellyfish in the level scenes).
#include "engine/core/GameObject.h"

namespace reef {

class Drift final : public eng::Behaviour<Drift> {
public:
  eng::Vec2 reach{0, 1.5f};
  float period = 4;
  float phase = 0;  // fraction of a swing to start at

  void onStart() override;
  void update() override;

private:
  eng::Vec3 m_home;
  float m_t = 0;
};

}  // namespace reef
