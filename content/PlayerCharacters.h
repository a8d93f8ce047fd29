#pragma once
// The playable characters of the level scenes: one template per character,
// and the placing of the equipped one at a level's spawn point.
#include "engine/core/Engine.h"
#include "game/progression/CharacterSelect.h"

namespace reef {

/// The template "Character<n>" of character n (0 to 21): its standing
/// picture, the tag "Player" and a 3D box trigger, so that doors see it.
eng::GameObject& makeCharacterTemplate(eng::Engine& e, int n);

/// Builds the 22 templates and an object "CharacterSelect" that, on its first
/// frame, places the equipped character ("Character") at the position and
/// rotation of spawnpoint; its `player` is the placed instance. A level
/// builder calls it once, after creating its spawn point.
CharacterSelect& placeEquippedCharacter(eng::Engine& e, eng::GameObject& spawnpoint);

}  // namespace reef
