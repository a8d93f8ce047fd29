#pragma once
// Shows an object (a button) 5 seconds after its first frame.
#include "engine/core/GameObject.h"

namespace reef {

class ButtonTimer final : public eng::Behaviour<ButtonTimer> {
public:
  float timeLeft = 5;
  /// The object to show.
  eng::ObjectHandle button;

  void update() override;
};

}  // namespace reef
