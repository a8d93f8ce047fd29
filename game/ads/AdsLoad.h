#pragma once
// Requests its Admobs's interstitial on the first frame.
#include "engine/core/GameObject.h"
#include "game/ads/Admobs.h"

namespace reef {

class AdsLoad final : public eng::Behaviour<AdsLoad> {
public:
  eng::Ref<Admobs> Admob;
  void onStart() override;
  void remap(const eng::CloneMap& m) override { Admob = m.map(Admob); }
};

}  // namespace reef
