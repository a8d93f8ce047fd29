#pragma once
// The part a school follower and a bonus-row follower share: it joins a
// leader, listens to the leader's turn starts and repeats each turn once it
// has swum up to where the leader began it. Leader is the leader component.
#include "engine/core/Engine.h"
#include "game/fish/FishLife.h"
#include "game/fish/SchoolFile.h"
#include "game/fish/Swim.h"

namespace reef {

template <class Leader>
class FileFollower : public eng::Component {
public:
  float DistanceToLeader = 0.2f;
  Swim* _swimLeader = nullptr;
  eng::Ref<Leader> _fol;
  Swim* _swim = nullptr;
  FishLife* _fishControl = nullptr;

  /// On creation: the follower waits at the origin, facing +x, for its leader to place it.
  void onEnable() override {
    _swim = gameObject().template getComponent<Swim>();
    _swimLeader = nullptr;
    transform().setPosition({0, 0, 0});
    transform().setRight({1, 0, 0});
    _fishControl = gameObject().template getComponent<FishLife>();
    if (_fishControl)
      _fishControl->_callDie.add(handle(), [self = this->template refAs<FileFollower>()] {
        if (self) self->calldie();
      });
  }
  void remap(const eng::CloneMap&) override {
    _swimLeader = nullptr;
    _fol.reset();
    _swim = nullptr;
    _fishControl = nullptr;
    m_leaderObj.reset();
  }

  /// Attaches the follower to its leader at its current distance.
  void SetTarget(eng::Transform& leader, float /*distan*/) {
    _swimLeader = leader.gameObject().template getComponent<Swim>();
    _fol = leader.gameObject().template getRef<Leader>();
    m_leaderObj = leader.gameObject().handle();
    DistanceToLeader = eng::Vec3::distance(transform().position(), leader.position());
    if (_swimLeader) _swimLeader->addRotateHandler(handler());
  }
  /// The leader began a turn: repeat it once this follower reaches the turning point.
  void Handlel_TargetFishRotateStasrt(float angle) { startCoroutine(_Rotate(angle)); }
  /// The follower died.
  virtual void calldie() = 0;

protected:
  eng::Task _Rotate(float angle) { return delayedTurn(engine(), _swim, DistanceToLeader, angle); }
  /// Stops listening; touches the leader's Swim only while the leader exists.
  void unsubscribe() {
    if (_swimLeader && m_leaderObj) _swimLeader->removeRotateHandler(handler());
  }

private:
  Swim::Event_RotationStart handler() {
    return Swim::Event_RotationStart::bind<FileFollower, &FileFollower::Handlel_TargetFishRotateStasrt>(*this);
  }
  eng::ObjectHandle m_leaderObj;
};

}  // namespace reef
