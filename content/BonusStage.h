#pragma once
#include "engine/core/Engine.h"

namespace reef {

class FishManage;

/// The bonus formations under the stage root `bonus`, the wave template and the
/// level-up effect (banner and background wipe) wired into the manager.
void buildBonusStage(eng::Engine& e, eng::GameObject& bonus, FishManage& manager, eng::GameObject& background);

/// Shows its object for a while: on enable it activates `reset` (so their
/// enable-time work runs again), and after `seconds` it hides itself.
class ShowFor final : public eng::Behaviour<ShowFor> {
public:
  float seconds = 4.5f;
  std::vector<eng::ObjectHandle> reset;
  void onEnable() override;
};

}  // namespace reef
