/*
 * Enabling activates the first listed object, if there is one.
 */
#include "game/arena/changbonus.h"

namespace reef {

void changbonus::onEnable() {
  if (!chil.empty())
    if (eng::GameObject* g = chil[0].get()) g->setActive(true);
}

}  // namespace reef
