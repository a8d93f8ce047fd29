/*
 * Builds one template per character and hands the handles, with a spot to appear at, to a
 * CharacterSelect. Both placing functions fill chars so that index n holds character n; the seated
 * version uses riders and sets asChild. Choosing the equipped character is left to
 * CharacterSelect.
 */
#include "content/PlayerCharacters.h"

#include <string>

#include "engine/physics/Physics.h"
#include "engine/render/SpriteRenderer.h"
#include "game/progression/CharacterRoster.h"

namespace reef {

eng::GameObject& makeCharacterTemplate(eng::Engine& e, int n, bool rider) {
  eng::GameObject& t = e.createTemplate("Character" + std::to_string(n) + (rider ? "Rider" : ""));
  auto& r = t.addComponent<eng::SpriteRenderer>();
  r.sprite = "hero_" + std::to_string(n);
  r.sortingLayer = "top";
  if (rider) {
    r.sortingOrder = 4;  // behind the craft's hull: head and shoulders out of the hatch
    t.transform().setLocalScale({0.45f, 0.45f, 1});
    // Leaves before the tag and the box are added, so the rider is not a second "Player" beside
    // its carrier.
    return t;
  }
  t.setTag("Player");
  // The body, a little inside the picture's 1.2 x 1.5 frame.
  t.addComponent<eng::BoxCollider3D>().size = {0.9f, 1.35f, 1};
  return t;
}

CharacterSelect& placeEquippedCharacter(eng::Engine& e, eng::GameObject& spawnpoint) {
  auto& select = e.createObject("CharacterSelect").addComponent<CharacterSelect>();
  // Fills every slot, whichever character is equipped.
  for (int n = 0; n < kCharacterCount; ++n) select.chars[static_cast<unsigned>(n)] = makeCharacterTemplate(e, n).handle();
  select.spawnpoint = spawnpoint.handle();
  return select;
}

CharacterSelect& seatEquippedCharacter(eng::Engine& e, eng::GameObject& seat) {
  auto& select = e.createObject("CharacterSelect").addComponent<CharacterSelect>();
  for (int n = 0; n < kCharacterCount; ++n)
    select.chars[static_cast<unsigned>(n)] = makeCharacterTemplate(e, n, true).handle();
  select.spawnpoint = seat.handle();
  select.asChild = true;
  return select;
}

}  // namespace reef
