#pragma once
// Pausing the arena: the pause button stops game time (fish, bullets, timers,
// tweens and score texts wait where they are; gold in flight lands after the
// resume) and shows the pause panel. Going to the background pauses the
// arena and stops the music; coming back shows the panel instead of resuming
// under the player's finger.
#include "engine/core/GameObject.h"

namespace reef {

class PauseControl final : public eng::Behaviour<PauseControl> {
public:
  /// The pause panel (hidden until a pause).
  eng::ObjectHandle panel;
  bool _paused = false;

  void Pause();
  void Resume();
  /// Leaves for the home menu (the load restores game time).
  void Home();

  void onApplicationPause(bool paused) override;
  void onDestroy() override;
  void remap(const eng::CloneMap& m) override { panel = m.map(panel); }
};

}  // namespace reef
