#pragma once
// The home menu's controller: restarts the background music when the menu
// opens (the current track stops, a new one is picked), and the back key
// quits the game.
#include "engine/core/GameObject.h"

namespace reef {

class MainStartControl final : public eng::Behaviour<MainStartControl> {
public:
  void onStart() override;
  void update() override;
};

}  // namespace reef
