#include "game/fish/FishFollowLeaderBonusControl.h"

#include "engine/core/Engine.h"
#include "game/arena/FishControl.h"
#include "game/fish/Swim.h"

namespace reef {

void FishFollowLeaderBonusControl::FollowStart() {
  eng::Engine& e = engine();
  _swim = gameObject().getComponent<Swim>();
  _fish.clear();
  eng::Transform& t = transform();
  for (int i = 0; i < countFish; ++i) {
    eng::GameObject* f = e.instantiate(_FishPre, {0, 0, 0}, 0);
    if (!f) return;
    const eng::Vec3 back = t.right() * (Distan * static_cast<float>(i));
    f->transform().setPosition(t.position() - back);
    f->transform().setRight(t.right());
    if (auto* fc = f->getComponent<FishFollowBonusControl>()) fc->SetTarget(t, back.length());
    if (auto* s = f->getComponent<Swim>(); s && _swim) s->Speed = _swim->Speed;
    _fish.push_back(f->handle());
  }
}

void FishFollowLeaderBonusControl::destroyOnList(eng::ObjectHandle _trs) {
  removeFrom(_fish, _trs);
  if (_fish.empty() && !gameObject().destroyed()) engine().destroy(&gameObject());
}

void FishFollowBonusControl::remap(const eng::CloneMap&) {
  _swimLeader = nullptr;
  _fol.reset();
  _swim = nullptr;
  _fishControl = nullptr;
  m_leaderObj.reset();
}

void FishFollowBonusControl::onEnable() {
  _swim = gameObject().getComponent<Swim>();
  _swimLeader = nullptr;
  transform().setPosition({0, 0, 0});
  transform().setRight({1, 0, 0});
  _fishControl = gameObject().getComponent<FishControl>();
  if (_fishControl)
    _fishControl->_callDie.add(handle(), [self = refAs<FishFollowBonusControl>()] {
      if (self) self->calldie();
    });
}

void FishFollowBonusControl::SetTarget(eng::Transform& leader, float /*distan*/) {
  _swimLeader = leader.gameObject().getComponent<Swim>();
  _fol = leader.gameObject().getRef<FishFollowLeaderBonusControl>();
  m_leaderObj = leader.gameObject().handle();
  DistanceToLeader = eng::Vec3::distance(transform().position(), leader.position());
  if (_swimLeader)
    _swimLeader->addRotateHandler(
        Swim::Event_RotationStart::bind<FishFollowBonusControl, &FishFollowBonusControl::Handlel_TargetFishRotateStasrt>(
            *this));
}

void FishFollowBonusControl::leave() {
  if (_swimLeader && m_leaderObj)
    _swimLeader->removeRotateHandler(
        Swim::Event_RotationStart::bind<FishFollowBonusControl, &FishFollowBonusControl::Handlel_TargetFishRotateStasrt>(
            *this));
  if (_fol) _fol->destroyOnList(handle());
}

void FishFollowBonusControl::Handlel_TargetFishRotateStasrt(float angle) { startCoroutine(_Rotate(angle)); }

eng::Task FishFollowBonusControl::_Rotate(float angle) {
  const float waitTime = _swim && _swim->Speed != 0 ? DistanceToLeader / _swim->Speed : 0;
  float elapsed = 0;
  for (;;) {
    if (elapsed >= waitTime) {
      if (_swim) _swim->Rotate(angle);
      co_return;
    }
    elapsed += engine().time().deltaTime;
    co_await eng::nextFrame();
  }
}

}  // namespace reef
