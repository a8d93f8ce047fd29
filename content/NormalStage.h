#pragma once
#include "engine/core/Engine.h"

namespace reef {

/// The spawners of normal play, side by side under the stage root `normal`.
void buildNormalStage(eng::Engine& e, eng::GameObject& normal);

}  // namespace reef
