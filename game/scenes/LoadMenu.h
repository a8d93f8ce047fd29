#pragma once
// The loading screen into the player's home: from its first frame it shows
// the pulsing "Loading..." caption and, 3 s of game time later, loads
// "MyHome" asynchronously.
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/SceneDirector.h"
#include "engine/core/Task.h"
#include "engine/render/Ui.h"

namespace reef {

class LoadMenu final : public eng::Behaviour<LoadMenu> {
public:
  /// True once the loading has started; never reset.
  bool loadScene = false;
  /// The "Loading..." label.
  eng::Ref<eng::UiText> loadingText;

  void onStart() override;
  void update() override;

private:
  eng::Task LoadNewScene();
  std::shared_ptr<eng::AsyncLoad> m_load;
};

}  // namespace reef
