#pragma once
// The home menu's buttons: into the arena, into the shop (both with the
// button cue), and the game's store page.
#include "engine/core/GameObject.h"

namespace reef {

class ButtonStartControl final : public eng::Behaviour<ButtonStartControl> {
public:
  /// Loads the arena "Play", then plays the button cue.
  void Play();
  /// Loads the shop "Shop", then plays the button cue.
  void Shop();
  /// Opens the game's store page.
  void rate();
};

}  // namespace reef
