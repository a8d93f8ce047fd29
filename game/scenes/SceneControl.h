#pragma once
// A story step's button: each press counts one story step under "Story",
// saves the store explicitly and loads the scene named in `scene` at once.
#include <string>

#include "engine/core/GameObject.h"

namespace reef {

class SceneControl final : public eng::Behaviour<SceneControl> {
public:
  /// The scene its button loads.
  std::string scene;
  /// The stored story counter, read on the first frame.
  int story = 0;

  void onStart() override;
  /// Counts one story step, stores it, saves, and loads `scene`.
  void LoadScene();
};

}  // namespace reef
