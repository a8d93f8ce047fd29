/*
 * Counts frame time down and, once below zero, sets the button active again on every frame.
 */
#include "game/progression/ButtonTimer.h"

#include "engine/core/Engine.h"

namespace reef {

void ButtonTimer::update() {
  timeLeft -= engine().time().deltaTime;
  if (timeLeft < 0)
    if (eng::GameObject* g = button.get()) g->setActive(true);
}

}  // namespace reef
