/*
 * Polls the multiplier every frame but writes only when the button's enabled state disagrees with
 * it, so state and colour change together, once per switch.
 */
#include "game/arena/enableitem.h"

#include "game/arena/GunControl.h"

namespace reef {

void enableitem::onStart() {
  _box = gameObject().getRef<eng::UiButton>();
  _spr = gameObject().getRef<eng::UiImage>();
}

void enableitem::update() {
  if (!_box) return;
  const bool bonusRuns = GunControl::BonusCoin != 1;
  if (bonusRuns && _box->enabled()) {
    _box->setEnabled(false);
    if (_spr) _spr->color = kGrey;
  } else if (!bonusRuns && !_box->enabled()) {
    _box->setEnabled(true);
    if (_spr) _spr->color = kWhite;
  }
}

}  // namespace reef
