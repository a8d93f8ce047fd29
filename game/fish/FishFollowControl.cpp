/*
 * Every exit stops listening to turns, but only leaving the screen removes the follower from the
 * list; destruction is just reported.
 */
#include "game/fish/FishFollowControl.h"

namespace reef {

void FishFollowControl::calldie() {
  setEnabled(false);  // onDisable unsubscribes
  unsubscribe();
}

void FishFollowControl::onBecameInvisible() {
  unsubscribe();
  if (_fol) _fol->destroyOnList(handle());
}

void FishFollowControl::onDestroy() {
  unsubscribe();
  if (_fol) _fol->memberGone(handle());
}

}  // namespace reef
