/*
 * Counts frame time down and, once below zero, has the GameEnd beside it lose the level.
 */
#include "game/progression/GameOverTimer.h"

#include "engine/core/Engine.h"

namespace reef {

void GameOverTimer::onStart() { m_end = gameObject().getRef<GameEnd>(); }

void GameOverTimer::update() {
  timeLeft -= engine().time().deltaTime;
  if (timeLeft < 0 && m_end) m_end->GameLose();
}

}  // namespace reef
