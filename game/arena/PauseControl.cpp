#include "game/arena/PauseControl.h"

#include "engine/core/Engine.h"
#include "game/sound/AudioControl.h"

namespace reef {

void PauseControl::Pause() {
  if (!_paused) {
    _paused = true;
    engine().setTimeScale(0);
  }
  if (eng::GameObject* p = panel.get()) p->setActive(true);
}

void PauseControl::Resume() {
  if (eng::GameObject* p = panel.get()) p->setActive(false);
  if (!_paused) return;
  _paused = false;
  engine().setTimeScale(1);
  // The music may have been stopped by a trip to the background.
  if (AudioControl* ac = AudioControl::Instance; ac && !ac->musicPlaying()) ac->openbg();
}

void PauseControl::Home() {
  _paused = false;
  engine().loadScene("Home");
}

void PauseControl::onApplicationPause(bool paused) {
  if (!paused) return;  // back from the background: stay paused behind the panel
  Pause();
  if (AudioControl::Instance) AudioControl::Instance->Offbg();
}

void PauseControl::onDestroy() {
  // An arena torn down while paused must not leave the next scene frozen.
  if (_paused) engine().setTimeScale(1);
}

}  // namespace reef
