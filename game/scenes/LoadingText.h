#pragma once
// The level map's loading caption: the map starts the level's load itself;
// once the map has selected a level (its `text` flag), this shows the pulsing
// "Loading..." caption until the level scene replaces the map. While the map
// has selected nothing the label stays exactly as the scene left it.
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Task.h"
#include "engine/render/Ui.h"

namespace reef {

class LoadingText final : public eng::Behaviour<LoadingText> {
public:
  /// True once the loading has started; never reset.
  bool loadScene = false;
  /// The "Loading..." label.
  eng::Ref<eng::UiText> loadingText;
  /// The level map's `text` flag, read every frame: true once the map has
  /// selected a level. The scene wires it to the map's LevelSelectionLogic
  /// (empty: the map never selects).
  std::function<bool()> Level;

  void update() override;

private:
  eng::Task LoadNewScene();
};

}  // namespace reef
