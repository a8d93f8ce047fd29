/*
 * Counts frame time down and disables the mission label below zero.
 */
#include "game/progression/TextTimer.h"

#include "engine/core/Engine.h"

namespace reef {

void TextTimer::update() {
  timeLeft -= engine().time().deltaTime;
  if (timeLeft < 0 && Missiontext) Missiontext->setEnabled(false);
}

}  // namespace reef
