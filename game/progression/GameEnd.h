#pragma once
// Ends a level scene: clears it and loads "GameOver" (GameLose) or "Win"
// (GameWin). Objects kept across scene loads (the sound controller, the
// advert overlays) are not part of the level and are spared, so the music
// goes on and later cues still find their controller.
#include <string>

#include "engine/core/GameObject.h"

namespace reef {

class GameEnd final : public eng::Behaviour<GameEnd> {
public:
  void GameLose();
  void GameWin();

  /// Destroys every active object not kept across loads (at the end of this
  /// frame) and starts an asynchronous load of `scene`.
  static void EndLevel(eng::Engine& e, const std::string& scene);
};

}  // namespace reef
