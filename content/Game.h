#pragma once
// Registers the game with an engine: the scenes of the build list (in order),
// resources loaded by name, sounds and the sprite catalogue.
#include "engine/core/Engine.h"

namespace reef {

/// Registers scenes, resources, sounds and sprites; the engine's systems must already be added.
void registerGame(eng::Engine& engine);

/// Builds the arena scene "Play".
void buildPlayScene(eng::Engine& engine);

}  // namespace reef
