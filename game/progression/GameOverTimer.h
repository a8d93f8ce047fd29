#pragma once
// Loses the level 5 seconds after its first frame, through the GameEnd on
// the same object. The countdown is never reset.
#include "engine/core/GameObject.h"
#include "game/progression/GameEnd.h"

namespace reef {

class GameOverTimer final : public eng::Behaviour<GameOverTimer> {
public:
  float timeLeft = 5;

  void onStart() override;
  void update() override;
  void remap(const eng::CloneMap&) override { m_end.reset(); }

private:
  eng::Ref<GameEnd> m_end;
};

}  // namespace reef
