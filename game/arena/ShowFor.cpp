/*
 * Ties a single pending hide to each showing of its object.
 */
#include "game/arena/ShowFor.h"

namespace reef {

void ShowFor::onEnable() {
  for (auto& h : reset)
    if (eng::GameObject* g = h.get()) {
      // Off first, since an already active object would get no new enable.
      g->setActive(false);
      g->setActive(true);
    }
  cancelInvoke("hide");
  invoke("hide", seconds, [this] { gameObject().setActive(false); });
}

void ShowFor::onDisable() { cancelInvoke("hide"); }

}  // namespace reef
