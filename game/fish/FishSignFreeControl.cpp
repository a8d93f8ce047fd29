#include "game/fish/FishSignFreeControl.h"

#include "engine/core/Engine.h"
#include "game/fish/FishLife.h"
#include "game/fish/Swim.h"

namespace reef {

float FishSignFreeControl::drawInterval() {
  return RotateInterval + engine().random().range(-RotateIntervalRndRange, RotateIntervalRndRange);
}

void FishSignFreeControl::onEnable() {
  _fishControl = gameObject().getComponent<FishLife>();
  if (gameObject().tag() == "fish" && _fishControl)
    // Runs only while this object (the subscriber) exists: the pointer alone
    // fits the callback's own storage, so a death copies no heap callbacks.
    _fishControl->_callDie.add(handle(), [self = this] { self->calldie(); });
  _swim = gameObject().getComponent<Swim>();
  TimeRotate = drawInterval();
}

void FishSignFreeControl::update() {
  if (ElapseRotate > TimeRotate) {
    if (_swim) _swim->Rotate(engine().random().range(-RotateAngleRndRange, RotateAngleRndRange));
    ElapseRotate = 0;
    TimeRotate = drawInterval();
  } else {
    ElapseRotate += engine().time().deltaTime;
  }
}

}  // namespace reef
