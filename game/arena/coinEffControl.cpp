#include "game/arena/coinEffControl.h"

#include "engine/core/Engine.h"
#include "game/sound/AudioControl.h"

namespace reef {

void coinEffControl::onStart() {
  const eng::Vec3 p = transform().position();
  engine().tweenMove(gameObject(), {3.4f, 3.4f, p.z}, 1.0f, eng::Ease::Linear, [self = refAs<coinEffControl>()] {
    if (self) self->engine().destroy(&self->gameObject());
  });
  if (AudioControl::Instance) AudioControl::Instance->coin();
}

}  // namespace reef
