/*
 * Turns one flock member each frame toward the sum of its leader's heading, a pull to the leader
 * and a random push. onEnable finds the member's own components and draws the push; SetLeader must
 * come after it, because it reads the member's radius, and update does nothing until a leader is
 * set. Leaving the screen and being destroyed are both reported to the leader, which decides when
 * to go.
 */
#include "game/fish/FishFlockControl.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "game/fish/FishLife.h"
#include "game/fish/FormationRandom.h"
#include "game/fish/Swim.h"

namespace reef {
namespace {
// The ratio of the two lengths limits the wobble: a push of 96 square to a heading of 384 tilts it
// by about 14 degrees.
constexpr float kAlignWeight = 384;
constexpr float kPushLength = 96;

eng::Vec3 rotateZ(eng::Vec3 v, float deg) {
  const float r = deg * eng::kDeg2Rad;
  const float c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c, 0};
}

float randomSign(eng::Random& rnd) { return rnd.range(0, 2) == 0 ? -1.0f : 1.0f; }
}  // namespace

// A clone must not keep pointers into the original; onEnable and SetLeader fill them again.
void FishFlockControl::remap(const eng::CloneMap&) {
  _swimLeader = nullptr;
  _fishControl = nullptr;
  _swim = nullptr;
  _tr = nullptr;
  _trLeader.reset();
  _fol.reset();
}

void FishFlockControl::onEnable() {
  eng::Random& rnd = engine().random();
  _swim = gameObject().getComponent<Swim>();
  _fishControl = gameObject().getComponent<FishLife>();
  _tr = &transform();
  if (_fishControl)
    // Runs only while this object (the subscriber) exists: the pointer alone
    // fits the callback's own storage, so a death copies no heap callbacks.
    _fishControl->_callDie.add(handle(), [self = this] { self->calldie(); });
  IsRotating = true;
  TimeRotate = 1;
  SpeedRotate = 180;
  RndForceRotate = insideUnitCircle(rnd).normalized() * kPushLength;
  TimeIntervalRotate = rnd.range(0.1f, 2.5f);
  RotateSpdWithDirection = SpeedRotate * randomSign(rnd);
}

void FishFlockControl::SetLeader(eng::Transform& _leader) {
  _trLeader = _leader.gameObject().handle();
  _swimLeader = _leader.gameObject().getComponent<Swim>();
  _fol = _leader.gameObject().getRef<FishFlockLeaderControl>();
  const float leaderR = _swimLeader ? _swimLeader->BoundCircleRadius : 0;
  const float ownR = _swim ? _swim->BoundCircleRadius : 0;
  CohesionDistance = DistanceToLeader + leaderR + ownR;
}

void FishFlockControl::update() {
  eng::GameObject* leader = _trLeader.get();
  // Once the leader is gone the heading is no longer changed here.
  if (!leader || !_tr) return;
  const float dt = engine().time().deltaTime;
  const eng::Vec3 lp = leader->transform().position(), p = _tr->position();
  DirectionToLeader = {lp.x - p.x, lp.y - p.y, 0};
  // The pull vector grows with the square of the distance: with CohesionDistance 50, a gap of 10
  // pulls with 2 and a gap of 100 with 200.
  const float pull = CohesionDistance > 0 ? DirectionToLeader.length() / CohesionDistance : 0;
  _tr->setRight(leader->transform().right() * kAlignWeight + DirectionToLeader * pull + DirectionRndForce);

  eng::Random& rnd = engine().random();
  if (IsRotating) {
    AngleActiveRotate += RotateSpdWithDirection * dt;
    // Turns the original push by the total angle instead of turning the last result, so its length
    // cannot drift.
    DirectionRndForce = rotateZ(RndForceRotate, AngleActiveRotate);
    ElapseRotate += dt;
    // A swing lasts just over TimeRotate, about half a turn at 180 degrees per second; the push
    // then holds its direction through the pause.
    if (ElapseRotate > TimeRotate) {
      IsRotating = false;
      ElapseRotate = 0;
    }
  } else {
    ElapseIntervalRotate += dt;
    if (ElapseIntervalRotate > TimeIntervalRotate) {
      IsRotating = true;
      TimeIntervalRotate = rnd.range(0.1f, 2.5f);
      RotateSpdWithDirection = SpeedRotate * randomSign(rnd);
      ElapseIntervalRotate = 0;
    }
  }
}

void FishFlockControl::onBecameInvisible() {
  if (_fol) _fol->destroyOnList(handle());
}

void FishFlockControl::onDestroy() {
  if (_fol) _fol->memberGone(handle());
}

}  // namespace reef
