/*
 * Keeps a copy of the stored character number, read at start and replaced together with the store
 * on each choice.
 */
#include "game/progression/CharacterChoose.h"

#include "engine/core/Engine.h"
#include "game/persistence/ExplicitSaves.h"
#include "game/persistence/PrefKeys.h"

namespace reef {

void CharacterChoose::onStart() { character = keys::Character.get(engine().prefs()); }

void CharacterChoose::Choose(int chosen) {
  character = chosen;
  saveCharacterChoice(engine().prefs(), chosen);
}

}  // namespace reef
