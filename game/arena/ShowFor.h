#pragma once
// Shows its object for a while (the level-up effect): on enable it activates
// `reset` (so their enable-time work runs again), and after `seconds` it hides itself.
#include <vector>

#include "engine/core/GameObject.h"

namespace reef {

class ShowFor final : public eng::Behaviour<ShowFor> {
public:
  float seconds = 4.5f;
  std::vector<eng::ObjectHandle> reset;
  void onEnable() override;
};

}  // namespace reef
