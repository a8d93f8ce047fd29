#include "game/arena/coinEffControl.h"

#include "engine/core/Engine.h"
#include "game/sound/AudioControl.h"

namespace reef {

void coinEffControl::onStart() {
  const eng::Vec3 p = transform().position();
  // The handle alone fits the callback's own storage (no allocation per coin).
  engine().tweenMove(gameObject(), {3.4f, 3.4f, p.z}, 1.0f, eng::Ease::Linear, [self = handle()] {
    if (eng::GameObject* g = self.get()) g->engine().destroy(g);
  });
  if (AudioControl::Instance) AudioControl::Instance->coin();
}

}  // namespace reef
