#pragma once
// The advertising SDK's banner at the top of the screen: made, loaded and
// shown on the first frame; its events only write to the log. The banner
// stays until the application ends.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ads/AdSdk.h"
#include "engine/core/GameObject.h"

namespace reef {

class AdmobBanner final : public eng::Behaviour<AdmobBanner> {
public:
  std::shared_ptr<eng::BannerView> bannerView;

  void onStart() override;
  void onDestroy() override;
  void remap(const eng::CloneMap&) override {
    bannerView.reset();
    m_unsubscribe.clear();
  }

  void HandleAdLoaded();
  void HandleAdFailedToLoad(const std::string& message);
  void HandleAdOpened();
  void HandleAdClosed();
  void HandleAdLeavingApplication();

private:
  std::vector<std::function<void()>> m_unsubscribe;
};

}  // namespace reef
