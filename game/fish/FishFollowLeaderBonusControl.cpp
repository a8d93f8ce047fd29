/*
 * Lays out the row with this leader as each follower's target, then destroys itself when the
 * followers' reports have emptied the list.
 */
#include "game/fish/FishFollowLeaderBonusControl.h"

#include "engine/core/Engine.h"
#include "game/fish/FishFollowBonusControl.h"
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
  // A follower reports on disable, on destruction and on leaving the screen, so this can run again
  // with the list already empty.
  if (_fish.empty() && !gameObject().destroyed()) engine().destroy(&gameObject());
}

}  // namespace reef
