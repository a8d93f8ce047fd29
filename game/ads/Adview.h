#pragma once
// Shows its Admobs's interstitial on the first frame, if it has loaded by then.
#include "engine/core/GameObject.h"
#include "game/ads/Admobs.h"

namespace reef {

class Adview final : public eng::Behaviour<Adview> {
public:
  eng::Ref<Admobs> admobs;
  void onStart() override;
  void remap(const eng::CloneMap& m) override { admobs = m.map(admobs); }
};

}  // namespace reef
