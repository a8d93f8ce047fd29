#pragma once
// The splash screen's controller: opens "Home" two seconds after its first
// frame; the back key quits the game from here (the pending call dies with
// the splash, so quitting early never shows "Home").
#include "engine/core/GameObject.h"

namespace reef {

class splashControl final : public eng::Behaviour<splashControl> {
public:
  void onStart() override;
  void update() override;
  /// Loads the home menu (the delayed call scheduled on the first frame).
  void Play();
};

}  // namespace reef
