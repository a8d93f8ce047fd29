#pragma once
#include "engine/core/Engine.h"

namespace reef {

class FishManage;

/// The bonus formations under the stage root `bonus`, the wave template and the
/// level-up effect (banner and background wipe) wired into the manager.
void buildBonusStage(eng::Engine& e, eng::GameObject& bonus, FishManage& manager, eng::GameObject& background);

}  // namespace reef
