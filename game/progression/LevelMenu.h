#pragma once
// The buttons after a lost level: play the level again, go back to the level
// map (position 1 of the build list) or to the home screen. A choice stops
// the game-over countdown, so that it cannot overrule the choice in the
// frame it is made.
#include "engine/core/GameObject.h"

namespace reef {

class LevelMenu final : public eng::Behaviour<LevelMenu> {
public:
  /// The level scene open now, else the last one played, else the map.
  void Retry();
  void ToMap();
  /// The second flow's home "MyHome" when the build has it, else "Home".
  void ToHome();

private:
  void stopCountdowns();
};

}  // namespace reef
