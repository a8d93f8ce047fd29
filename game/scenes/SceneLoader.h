#pragma once
// A loading screen that waits for a tap: the first press shows the pulsing
// "Loading..." caption and, 3 s of game time later, loads the level stored
// under "LEVEL" ("LV" + its number) asynchronously. A stored number with no
// built level scene (0 when the key is absent, or past the last level)
// loads the nearest built level instead.
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/SceneDirector.h"
#include "engine/core/Task.h"
#include "engine/render/Ui.h"

namespace reef {

class SceneLoader final : public eng::Behaviour<SceneLoader> {
public:
  /// True once the loading has started; never reset.
  bool loadScene = false;
  /// The "Loading..." label.
  eng::Ref<eng::UiText> loadingText;
  /// The stored level number, read when the loading sequence starts.
  int levelx = 0;

  void update() override;

private:
  eng::Task LoadNewScene();
  std::shared_ptr<eng::AsyncLoad> m_load;
};

}  // namespace reef
