#include "game/fish/FishFlockLeaderControl.h"

#include "engine/core/Engine.h"
#include "game/fish/FishFlockControl.h"
#include "game/fish/FormationRandom.h"

namespace reef {

void FishFlockLeaderControl::FlockStart() {
  eng::Engine& e = engine();
  _fish.clear();
  countFish = drawCount(e.random(), minCount, maxCount);
  if (countFish <= 0) return;
  const eng::Vec3 at = transform().position();
  for (int i = 0; i < countFish; ++i) {
    eng::GameObject* m = e.instantiate(_FishPre, at, 0);
    if (!m) return;
    if (auto* f = m->getComponent<FishFlockControl>()) f->SetLeader(transform());
    _fish.push_back(m->handle());
    const eng::Vec3 off = insideUnitCircle(e.random()) * 0.8f;
    m->transform().setPosition({at.x + off.x, at.y + off.y, 0});
  }
}

void FishFlockLeaderControl::destroyOnList(eng::ObjectHandle _trs) {
  removeFrom(_fish, _trs);
  // Entries of fish already destroyed (shot dead) no longer hold the leader.
  if (onlyGoneOr(_fish, eng::ObjectHandle())) engine().destroy(&gameObject());
}

void FishFlockLeaderControl::memberGone(eng::ObjectHandle member) {
  // Members shot dead stay listed but are destroyed on screen, raising no
  // invisibility; without this their leader would outlive the whole flock.
  if (!gameObject().destroyed() && onlyGoneOr(_fish, member)) engine().destroy(&gameObject());
}

}  // namespace reef
