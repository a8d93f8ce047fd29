#include "game/fish/FishFollowLeaderControl.h"

#include "engine/core/Engine.h"
#include "game/fish/FishFollowControl.h"
#include "game/fish/FormationRandom.h"
#include "game/fish/SchoolFile.h"
#include "game/fish/Swim.h"

namespace reef {

void FishFollowLeaderControl::FollowStart() {
  eng::Engine& e = engine();
  _swim = gameObject().getComponent<Swim>();
  _fish.clear();
  countFish = drawCount(e.random(), minCount, maxCount);
  if (countFish <= 0) return;
  _fish = layOutFile(e, transform(), _FishPre, countFish, Distan, [this](eng::GameObject& f, float dist) {
    if (auto* fc = f.getComponent<FishFollowControl>()) fc->SetTarget(transform(), dist);
  });
}

void FishFollowLeaderControl::destroyOnList(eng::ObjectHandle _trs) {
  removeFrom(_fish, _trs);
  // Entries of fish already destroyed (shot dead) no longer hold the leader.
  if (onlyGoneOr(_fish, eng::ObjectHandle())) engine().destroy(&gameObject());
}

void FishFollowLeaderControl::memberGone(eng::ObjectHandle member) {
  // Followers shot dead stay listed but are destroyed on screen; once none
  // of the listed ones remains, the leader has nothing left to lead.
  if (!gameObject().destroyed() && onlyGoneOr(_fish, member)) engine().destroy(&gameObject());
}

}  // namespace reef
