#pragma once
// A switch that activates the first of its objects whenever it is enabled
// (the level-up banner).
#include <vector>

#include "engine/core/GameObject.h"

namespace reef {

class changbonus final : public eng::Behaviour<changbonus> {
public:
  std::vector<eng::ObjectHandle> chil;
  void onEnable() override;
};

}  // namespace reef
