/*
 * Loops on emptiness rather than iterating, because a hit may itself change the list.
 */
#include "game/arena/ListDrain.h"

#include "engine/core/GameObject.h"
#include "game/arena/FishControl.h"

namespace reef {

int drainList(RegistryList& list, eng::ObjectHandle attacker, int damage) {
  int hit = 0;
  while (!list.empty()) {
    // Removing the entry first lets the loop end even when a fish survives.
    eng::GameObject* g = list.takeFront().get();
    if (!g) continue;
    if (auto* fc = g->getComponent<FishControl>()) {
      fc->hitDame(damage, attacker);
      ++hit;
    }
  }
  return hit;
}

}  // namespace reef
