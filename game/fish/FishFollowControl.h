#pragma once
// A school follower: repeats every leader turn once it has swum up to the
// spot where the leader began it.
#include "game/fish/FileFollower.h"
#include "game/fish/FishFollowLeaderControl.h"

namespace reef {

class FishFollowControl final : public eng::Behaviour<FishFollowControl, FileFollower<FishFollowLeaderControl>> {
public:
  void onDisable() override { unsubscribe(); }
  void onDestroy() override;
  void onBecameInvisible() override;
  /// The follower died: it stops listening (it stays in the leader's list).
  void calldie() override;
};

}  // namespace reef
