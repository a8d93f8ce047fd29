/*
 * Polls the particle system found at start; an object without one is never destroyed from here.
 */
#include "game/arena/ParticleAutoDestroy.h"

#include "engine/core/Engine.h"
#include "engine/render/ParticleSystem.h"

namespace reef {

void ParticleAutoDestroy::onStart() { ps = gameObject().getComponent<eng::ParticleSystem>(); }

void ParticleAutoDestroy::update() {
  if (ps && !ps->isAlive()) engine().destroy(&gameObject());
}

}  // namespace reef
