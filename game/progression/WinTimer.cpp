/*
 * Counts frame time down and pays at most 1 gold per frame, however long the frame was.
 */
#include "game/progression/WinTimer.h"

#include "engine/core/Engine.h"
#include "game/persistence/PrefKeys.h"

namespace reef {

void WinTimer::update() {
  timeLeft -= engine().time().deltaTime;
  if (timeLeft < 0) {
    keys::gold.add(engine().prefs(), 1);
    timeLeft = 1;
  }
}

}  // namespace reef
