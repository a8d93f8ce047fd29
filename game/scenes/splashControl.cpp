/*
 * Schedules Play once on start, while update polls the back key on each call during the wait.
 */
#include "game/scenes/splashControl.h"

#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"

namespace reef {

void splashControl::onStart() {
  invoke("Play", 2.0, [this] { Play(); });
}

void splashControl::update() {
  if (engine().input().backPressed()) engine().platform().quit();
}

void splashControl::Play() { engine().loadScene("Home"); }

}  // namespace reef
