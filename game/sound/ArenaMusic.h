#pragma once
// Starts a background track when the arena opens and none is playing (the
// home menu normally picks one; a round started straight into the arena
// should not be silent).
#include "engine/core/GameObject.h"

namespace reef {

class ArenaMusic final : public eng::Behaviour<ArenaMusic> {
public:
  void onStart() override;
};

}  // namespace reef
