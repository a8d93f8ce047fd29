#pragma once
// The two advert SDKs as one engine system. The host makes the SDKs and adds
// this system; it hands each SDK the frame (step 1, after UI input) so that
// adverts load, play and report on the main thread. Game code finds the SDKs
// with AdServices::find; without the system no advert ever loads.
#include <memory>

#include "engine/ads/AdSdk.h"
#include "engine/ads/VideoAdSdk.h"
#include "engine/core/EngineSystem.h"

namespace eng {

class AdServices final : public EngineSystem {
public:
  AdServices(std::unique_ptr<AdSdk> ads, std::unique_ptr<VideoAdSdk> videos)
      : m_ads(std::move(ads)), m_videos(std::move(videos)) {}

  /// The advertising SDK, or nullptr when the host gave none.
  AdSdk* ads() const { return m_ads.get(); }
  /// The video SDK, or nullptr when the host gave none.
  VideoAdSdk* videos() const { return m_videos.get(); }

  /// The engine's advert services, or nullptr when the host added none.
  static AdServices* find(const Engine& e);

  void onInput(Engine& e) override;

private:
  std::unique_ptr<AdSdk> m_ads;
  std::unique_ptr<VideoAdSdk> m_videos;
};

}  // namespace eng
