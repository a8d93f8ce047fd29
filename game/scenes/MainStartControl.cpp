/*
 * Restarts the music if an audio controller exists, and polls the back key each frame to quit.
 */
#include "game/scenes/MainStartControl.h"

#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"
#include "game/sound/AudioControl.h"

namespace reef {

void MainStartControl::onStart() {
  if (AudioControl* ac = AudioControl::Instance) {
    ac->Offbg();
    ac->openbg();
  }
}

void MainStartControl::update() {
  if (engine().input().backPressed()) engine().platform().quit();
}

}  // namespace reef
