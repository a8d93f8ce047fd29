/*
 * Derives the texture's sideways offset afresh each frame from the time since the level loaded, so
 * no error builds up.
 */
#include "game/arena/WaveQuadControl.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/render/SpriteRenderer.h"

namespace reef {

float WaveQuadControl::offsetAt(double t, float speed) {
  // At speed 1 the picture repeats every 20 s: t = 50 gives v = 2.5 and an offset of 0.5.
  const double v = t * static_cast<double>(speed) / 20.0;
  double f = v - std::floor(v);
  if (f >= 1.0) f = 0.0;
  return static_cast<float>(f);
}

void WaveQuadControl::onStart() {
  ren = gameObject().getComponent<eng::SpriteRenderer>();
  if (!ren) return;
  ren->textureOffset = {0, 0};
  ren->sortingLayer = "bg";
  ren->sortingOrder = 1;
}

void WaveQuadControl::update() {
  if (ren) ren->textureOffset = {offsetAt(engine().time().timeSinceLevelLoad, speed), 0};
}

}  // namespace reef
