/*
 * Stops listening before the list removal, which may destroy the leader.
 */
#include "game/fish/FishFollowBonusControl.h"

namespace reef {

void FishFollowBonusControl::leave() {
  unsubscribe();
  if (_fol) _fol->destroyOnList(handle());
}

}  // namespace reef
