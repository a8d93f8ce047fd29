#pragma once
// The home menu's buttons: into the arena, into the shop (both with the
// button cue), the game's store page and a rewarded video of the video SDK.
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
  /// A video of the video SDK's default placement; a finished one pays 50 gold.
  void showAds();
};

}  // namespace reef
