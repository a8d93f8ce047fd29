/*
 * Activates the pop-up, or does nothing when the handle yields no object.
 */
#include "game/scenes/openShop.h"

namespace reef {

void openShop::OpenShop() {
  if (eng::GameObject* p = popUp.get()) p->setActive(true);
}

}  // namespace reef
