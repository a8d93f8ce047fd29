#pragma once
// A loading screen into the scene named in `tscene`: from its first frame it
// shows the pulsing "Loading..." caption and, 3 s of game time later, loads
// that scene asynchronously.
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SceneDirector.h"
#include "engine/core/Task.h"
#include "engine/render/Ui.h"

namespace reef {

class LoadScene final : public eng::Behaviour<LoadScene> {
public:
  /// True once the loading has started; never reset.
  bool loadScene = false;
  /// The "Loading..." label.
  eng::Ref<eng::UiText> loadingText;
  /// The scene it loads.
  std::string tscene;

  void onStart() override;
  void update() override;

private:
  eng::Task LoadNewScene();
  std::shared_ptr<eng::AsyncLoad> m_load;
};

}  // namespace reef
