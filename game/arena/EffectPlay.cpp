/*
 * Places each effect with the object's current position and z rotation, and keeps no handle to it.
 */
#include "game/arena/EffectPlay.h"

#include "engine/core/Engine.h"

namespace reef {

void EffectPlay::Spawn() { engine().instantiate(spawn, transform().position(), transform().eulerZ()); }

void EffectPlay::Explode() { engine().instantiate(explode, transform().position(), transform().eulerZ()); }

}  // namespace reef
