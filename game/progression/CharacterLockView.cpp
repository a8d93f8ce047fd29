/*
 * Polls the unlock level each frame and updates the parts that are set.
 */
#include "game/progression/CharacterLockView.h"

#include "engine/core/Engine.h"
#include "game/persistence/PrefKeys.h"
#include "game/progression/CharacterRoster.h"

namespace reef {

void CharacterLockView::update() {
  // A number outside the roster stays locked whatever CharacterUnlock holds.
  m_locked = !isUnlocked(number, keys::CharacterUnlock.get(engine().prefs()));
  if (portrait) portrait->color = m_locked ? lockedTint : eng::Color{1, 1, 1, 1};
  if (eng::GameObject* mark = lockMark.get()) mark->setActive(m_locked);
}

}  // namespace reef
