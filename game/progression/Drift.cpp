/*
 * Works out each position afresh from the start point and a sine of elapsed time, not from the
 * previous position.
 */
#include "game/progression/Drift.h"

#include <cmath>

#include "engine/core/Engine.h"

namespace reef {

void Drift::onStart() { m_home = transform().position(); }

void Drift::update() {
  if (period <= 0) return;
  m_t += engine().time().deltaTime;
  // With period 4 and phase 0, one second gives sin(pi/2) = 1, the full reach.
  const float s = std::sin((m_t / period + phase) * 2 * 3.14159265f);
  transform().setPosition({m_home.x + reach.x * s, m_home.y + reach.y * s, m_home.z});
}

}  // namespace reef
