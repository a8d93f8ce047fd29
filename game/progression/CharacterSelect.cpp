/*
 * Turns the stored character number into a placed instance: the start step reads the number,
 * SpawnChar checks it and instantiates the matching template, and player keeps a handle to the
 * result.
 */
#include "game/progression/CharacterSelect.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/persistence/PrefKeys.h"

namespace reef {

void CharacterSelect::onStart() {
  charselect = keys::Character.get(engine().prefs());
  SpawnChar();
}

void CharacterSelect::SpawnChar() {
  // Guards the array index below; a stored number such as 22 places nothing and logs nothing.
  if (!isCharacterNumber(charselect)) return;
  const eng::ObjectHandle original = chars[static_cast<unsigned>(charselect)];
  eng::GameObject* at = spawnpoint.get();
  if (!original || !at) {
    // When both are missing, the message names only the template.
    eng::Log::error("CharacterSelect: no " + std::string(original ? "spawn point" : "template") +
                    " for character " + std::to_string(charselect));
    return;
  }
  if (eng::GameObject* placed = engine().instantiate(original, at->transform().position(), at->transform().eulerZ(),
                                                     asChild ? at : nullptr))
    player = placed->handle();
}

void CharacterSelect::remap(const eng::CloneMap& m) {
  for (auto& c : chars) c = m.map(c);
  spawnpoint = m.map(spawnpoint);
  player = m.map(player);
}

}  // namespace reef
