#include "game/arena/HoldToFire.h"

#include "engine/core/Engine.h"
#include "game/arena/GunControl.h"
#include "game/persistence/PrefKeys.h"

namespace reef {

void HoldToFire::fireOnce() {
  GunControl* g = gun.get();
  if (!g) {
    m_holding = false;
    return;
  }
  // A held finger that can no longer pay stops after the one refused shot
  // (which opens the no-gold popup), rather than reopening it every beat.
  const bool canPay = keys::gold.get(engine().prefs()) >= g->_levelGun || g->_tenlua;
  g->Fire();
  if (!canPay) m_holding = false;
}

void HoldToFire::Press() {
  m_holding = true;
  m_untilNext = interval;
  m_pressFrame = engine().time().frameCount;
  fireOnce();
}

void HoldToFire::update() {
  if (!m_holding) return;
  if (!engine().input().pointerHeld()) {
    m_holding = false;
    return;
  }
  const float dt = engine().time().deltaTime;
  if (dt <= 0 || engine().time().frameCount == m_pressFrame) return;  // paused: the beat waits too
  m_untilNext -= dt;
  // One shot a frame at most; a long frame does not burst.
  if (m_untilNext <= 1e-4f) {
    m_untilNext += interval;
    if (m_untilNext < 0) m_untilNext = interval;
    fireOnce();
  }
}

}  // namespace reef
