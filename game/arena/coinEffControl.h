#pragma once
// The coin burst of a kill: flies to the wallet corner (3.4, 3.4) with the
// coin sound and vanishes.
#include "engine/core/GameObject.h"

namespace reef {

class coinEffControl final : public eng::Behaviour<coinEffControl> {
public:
  void onStart() override;
};

}  // namespace reef
