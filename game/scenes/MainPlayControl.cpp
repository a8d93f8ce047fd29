/*
 * Polls the back key each frame and loads "Home" when pressed.
 */
#include "game/scenes/MainPlayControl.h"

#include "engine/core/Engine.h"

namespace reef {

void MainPlayControl::update() {
  if (engine().input().backPressed()) engine().loadScene("Home");
}

}  // namespace reef
