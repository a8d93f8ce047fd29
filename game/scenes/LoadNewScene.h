#pragma once
// The player's home buttons: the shop, the way into the levels (the story
// first, until two story steps have been passed) and any named scene. The
// story counter "Story" is read once, on the first frame.
#include <string>

#include "engine/core/GameObject.h"

namespace reef {

class LoadNewScene final : public eng::Behaviour<LoadNewScene> {
public:
  /// The stored story counter, read on the first frame.
  int story = 0;

  void onStart() override;
  /// Loads "Shop" at once.
  void UpgradeRoom();
  /// Loads the level map "SelectLevel" once two story steps are passed, else "Story1".
  void Tolevelselect();
  /// Loads the named scene at once.
  void LoadAnyScene(const std::string& scene);
};

}  // namespace reef
