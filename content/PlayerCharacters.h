#pragma once
// The playable characters of the level scenes: one template per character,
// and the placing of the equipped one at a level's spawn point.
#include "engine/core/Engine.h"
#include "game/progression/CharacterSelect.h"

namespace reef {

/// The template "Character<n>" of character n (0 to 21): its standing
/// picture, the tag "Player" and a 3D box trigger, so that doors see it.
/// A rider ("Character<n>Rider") is the small picture only: it rides in
/// another object that carries the tag and the body.
eng::GameObject& makeCharacterTemplate(eng::Engine& e, int n, bool rider = false);

/// Builds the 22 templates and an object "CharacterSelect" that, on its first
/// frame, places the equipped character ("Character") at the position and
/// rotation of spawnpoint; its `player` is the placed instance. A level
/// builder calls it once, after creating its spawn point.
CharacterSelect& placeEquippedCharacter(eng::Engine& e, eng::GameObject& spawnpoint);
/// The same with rider templates placed as children of seat, so the equipped
/// character travels in it (the level scenes' submarine).
CharacterSelect& seatEquippedCharacter(eng::Engine& e, eng::GameObject& seat);

}  // namespace reef
