/*
 * Starts the map's load through the helper shared by the loading screens.
 */
#include "game/scenes/LoadLevel.h"

#include "engine/core/Engine.h"
#include "game/scenes/LoadingPulse.h"

namespace reef {

void LoadLevel::onStart() { loadFromLoadingScreen(engine(), "SelectLevel"); }

}  // namespace reef
