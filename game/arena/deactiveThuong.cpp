/*
 * Every enable schedules a delayed call that deactivates the whole object.
 */
#include "game/arena/deactiveThuong.h"

namespace reef {

void deactiveThuong::onEnable() {
  invoke("deactive", kShownSeconds, [this] { deactive(); });
}

void deactiveThuong::deactive() { gameObject().setActive(false); }

}  // namespace reef
