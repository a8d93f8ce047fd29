#pragma once
// Places the equipped character in a level: on its first frame it reads
// "Character" and instantiates that character's template at the spawn point.
#include <array>

#include "engine/core/GameObject.h"
#include "game/progression/CharacterRoster.h"

namespace reef {

class CharacterSelect final : public eng::Behaviour<CharacterSelect> {
public:
  /// The templates of characters 0 to 21 (char0 … char21).
  std::array<eng::ObjectHandle, kCharacterCount> chars;
  /// The object whose position and rotation the character takes.
  eng::ObjectHandle spawnpoint;
  /// The placed instance (empty when nothing was placed).
  eng::ObjectHandle player;
  int charselect = 0;  // "Character" as read on the first frame
  /// True: the character is placed as a child of the spawn point and moves
  /// with it (a pilot riding the level's submarine).
  bool asChild = false;

  void onStart() override;
  /// Instantiates the template of `charselect` at the spawn point; a number
  /// outside 0 to 21, or a missing template or spawn point, places nothing.
  void SpawnChar();
  void remap(const eng::CloneMap& m) override;
};

}  // namespace reef
