#pragma once
// The shop's way out: the home button and the back key both return to the
// home menu, without a cue.
#include "engine/core/GameObject.h"

namespace reef {

class shopScenes final : public eng::Behaviour<shopScenes> {
public:
  void update() override;
  /// Loads the home menu.
  void HomeButoon();
};

}  // namespace reef
