#include "game/fish/Swim.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"

namespace reef {

void Swim::onEnable() { _tr = &transform(); }

void Swim::Rotate(float angle) {
  if (!_tr) _tr = &transform();
  StartRotate(angle);
}

void Swim::StartRotate(float angle) {
  acpectRotate = true;
  // Handlers run before the new record is written; copy the list because a
  // handler may subscribe or unsubscribe.
  const auto handlers = EventRotate;
  for (const auto& h : handlers)
    if (h.owner && h.fn) h.fn(angle);
  mCurRotateData.rotateDir = angle < 0 ? -1.0f : 1.0f;
  mCurRotateData.rotatedAngle = 0;
  mCurRotateData.rotateDelta = 0;
  mCurRotateData.angleAbs = std::fabs(angle);
  mCurRotateData.stopRotateRadian = 0.95f * std::fabs(angle);
  // A turn of nothing is over at once (the eased step would divide by zero).
  if (mCurRotateData.angleAbs == 0.0f) acpectRotate = false;
}

void Swim::removeRotateHandler(const Event_RotationStart& h) {
  auto it = std::find(EventRotate.begin(), EventRotate.end(), h);
  if (it != EventRotate.end()) EventRotate.erase(it);
}

void Swim::update() {
  if (!_tr) _tr = &transform();
  const float dt = engine().time().deltaTime;
  _tr->setPosition(_tr->position() + _tr->right() * (dt * Speed));
  if (!acpectRotate) return;
  RotateData& r = mCurRotateData;
  r.rotateDelta = RotateSpeed * dt * (1.0f - r.rotatedAngle / r.angleAbs);
  _tr->rotateZ(r.rotateDir * r.rotateDelta);
  r.rotatedAngle += r.rotateDelta;
  if (r.rotatedAngle > r.stopRotateRadian) acpectRotate = false;
}

}  // namespace reef
