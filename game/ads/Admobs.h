#pragma once
// The interstitial and the rewarded video of the advertising SDK. A watched
// rewarded video pays 500 gold into the store, shows the reward popup
// `thuong` and hides the offer popup `ads`. The rewarded-video object is
// shared by the whole application: each Admobs subscribes its handlers on its
// first frame and takes them off again when it is destroyed, so a video pays
// once however often the scene was visited.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ads/AdSdk.h"
#include "engine/core/GameObject.h"

namespace reef {

class Admobs final : public eng::Behaviour<Admobs> {
public:
  static constexpr int kRewardGold = 500;

  eng::RewardBasedVideoAd* rewardBasedVideo = nullptr;  // the SDK's shared object, from the first frame
  std::shared_ptr<eng::InterstitialAd> interstitial;    // from RequestInterstitial until it closes
  eng::ObjectHandle thuong;                             // the reward popup
  eng::ObjectHandle ads;                                // the popup that offers a video

  void onStart() override;
  void onDestroy() override;
  void remap(const eng::CloneMap& m) override;

  /// Makes and loads a new interstitial.
  void RequestInterstitial();
  /// Shows the interstitial if it has loaded.
  void ShowAds();
  /// Loads the next rewarded video.
  void RequestRewardBasedVideo();
  /// Shows the rewarded video if it has loaded.
  void RewardShow();

  // The rewarded video's events.
  void HandleRewardBasedVideoLoaded();
  void HandleRewardBasedVideoFailedToLoad(const std::string& message);
  void HandleRewardBasedVideoOpened();
  void HandleRewardBasedVideoStarted();
  void HandleRewardBasedVideoRewarded(const eng::AdReward& reward);
  void HandleRewardBasedVideoClosed();
  void HandleRewardBasedVideoLeftApplication();

  // The interstitial's events.
  void HandleOnAdLoaded() {}
  void HandleOnAdFailedToLoad(const std::string&) {}
  void HandleOnAdOpened() {}
  void HandleOnAdClosed();
  void HandleOnAdLeavingApplication() {}

private:
  eng::AdSdk* sdk() const;
  void unsubscribeAll();
  // Undoes one subscription; run when this component goes away.
  std::vector<std::function<void()>> m_unsubscribe;
};

}  // namespace reef
