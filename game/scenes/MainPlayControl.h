#pragma once
// The arena's back key: returns to the home menu.
#include "engine/core/GameObject.h"

namespace reef {

class MainPlayControl final : public eng::Behaviour<MainPlayControl> {
public:
  void update() override;
};

}  // namespace reef
