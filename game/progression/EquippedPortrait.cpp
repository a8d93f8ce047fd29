/*
 * Polls the stored character and changes the sprite only when the number differs from the one last
 * shown.
 */
#include "game/progression/EquippedPortrait.h"

#include "engine/core/Engine.h"
#include "game/persistence/PrefKeys.h"
#include "game/progression/CharacterRoster.h"

namespace reef {

void EquippedPortrait::update() {
  int n = keys::Character.get(engine().prefs());
  if (!isCharacterNumber(n)) n = 0;
  // While there is no image m_shown stays unchanged, so the sprite is set once one is there.
  if (n == m_shown || !image) return;
  image->sprite = spritePrefix + std::to_string(n);
  m_shown = n;
}

}  // namespace reef
