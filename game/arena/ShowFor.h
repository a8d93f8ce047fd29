#pragma once
// Shows its object for a while (the level-up effect): on enable it activates
// `reset` (so their enable-time work runs again), and `seconds` after each
// enable it hides itself; a hide left over from an earlier showing is dropped.
#include <vector>

#include "engine/core/GameObject.h"

namespace reef {

class ShowFor final : public eng::Behaviour<ShowFor> {
public:
  float seconds = 4.5f;
  std::vector<eng::ObjectHandle> reset;
  void onEnable() override;
  void onDisable() override;
};

}  // namespace reef
