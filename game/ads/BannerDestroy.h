#pragma once
// A holder for a banner that nothing sets or uses; scenes may carry it.
#include <memory>

#include "engine/ads/AdSdk.h"
#include "engine/core/GameObject.h"

namespace reef {

class BannerDestroy final : public eng::Behaviour<BannerDestroy> {
public:
  std::shared_ptr<eng::BannerView> bannerView;
  void remap(const eng::CloneMap&) override { bannerView.reset(); }
};

}  // namespace reef
