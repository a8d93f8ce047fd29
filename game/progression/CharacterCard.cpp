/*
 * Reads the store again each frame and passes the lock and equip state to whichever of the card's
 * parts are set.
 */
#include "game/progression/CharacterCard.h"

#include "engine/core/Engine.h"
#include "engine/prefs/PrefStore.h"
#include "game/persistence/PrefKeys.h"
#include "game/progression/CharacterRoster.h"

namespace reef {

void CharacterCard::update() {
  const eng::PrefStore& s = engine().prefs();
  // With CharacterUnlock at 3, cards 0 to 3 are unlocked and card 4 is locked.
  m_locked = !isUnlocked(number, keys::CharacterUnlock.get(s));
  const eng::Color tint = m_locked ? lockedTint : eng::Color{1, 1, 1, 1};
  if (portrait) portrait->color = tint;
  if (equipButton) equipButton->color = tint;
  if (eng::GameObject* mark = lockMark.get()) mark->setActive(m_locked);
  if (eng::GameObject* mark = equippedMark.get()) mark->setActive(keys::Character.get(s) == number);
}

}  // namespace reef
