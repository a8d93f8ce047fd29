#pragma once
// Hides the mission text 3 seconds after its first frame.
#include "engine/core/GameObject.h"
#include "engine/render/Ui.h"

namespace reef {

class TextTimer final : public eng::Behaviour<TextTimer> {
public:
  float timeLeft = 3;
  eng::Ref<eng::UiText> Missiontext;

  void update() override;
};

}  // namespace reef
