#pragma once
// A bonus-row follower: unlike a school follower it also leaves its leader's
// list when disabled or destroyed, so a row leader goes once its row is cleared.
#include "game/fish/FileFollower.h"
#include "game/fish/FishFollowLeaderBonusControl.h"

namespace reef {

class FishFollowBonusControl final
    : public eng::Behaviour<FishFollowBonusControl, FileFollower<FishFollowLeaderBonusControl>> {
public:
  void onDisable() override { leave(); }
  void onDestroy() override { leave(); }
  void onBecameInvisible() override { leave(); }
  void calldie() override { setEnabled(false); }

private:
  void leave();
};

}  // namespace reef
