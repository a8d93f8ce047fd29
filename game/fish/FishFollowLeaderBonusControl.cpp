#include "game/fish/FishFollowLeaderBonusControl.h"

#include "engine/core/Engine.h"
#include "game/arena/FishControl.h"
#include "game/fish/SchoolFile.h"
#include "game/fish/Swim.h"

namespace reef {

void FishFollowLeaderBonusControl::FollowStart() {
  eng::Engine& e = engine();
  _swim = gameObject().getComponent<Swim>();
  _fish.clear();
  _fish = layOutFile(e, transform(), _FishPre, countFish, Distan, [this](eng::GameObject& f, float dist) {
    if (auto* fc = f.getComponent<FishFollowBonusControl>()) fc->SetTarget(transform(), dist);
  });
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
  return delayedTurn(engine(), _swim, DistanceToLeader, angle);
}

}  // namespace reef
