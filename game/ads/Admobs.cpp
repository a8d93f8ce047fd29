#include "game/ads/Admobs.h"

#include "engine/ads/AdServices.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/ads/AdsConfig.h"
#include "game/persistence/PrefKeys.h"

namespace reef {

namespace {
// Subscribes fn to ev and returns what takes it off again.
template <class... Args, class Fn>
std::function<void()> subscribe(eng::AdEvent<Args...>& ev, Fn fn) {
  const eng::AdSubscription id = ev.subscribe(std::move(fn));
  return [&ev, id] { ev.unsubscribe(id); };
}
}  // namespace

eng::AdSdk* Admobs::sdk() const {
  eng::AdServices* s = eng::AdServices::find(engine());
  return s ? s->ads() : nullptr;
}

void Admobs::onStart() {
  eng::AdSdk* s = sdk();
  if (!s) return;  // no advertising SDK in this build: no advert ever shows
  s->initialize(AdsConfig::appId());
  rewardBasedVideo = &s->rewardBasedVideo();
  eng::RewardBasedVideoAd& v = *rewardBasedVideo;
  m_unsubscribe.push_back(subscribe(v.events.loaded, [this] { HandleRewardBasedVideoLoaded(); }));
  m_unsubscribe.push_back(subscribe(v.events.failedToLoad,
                                    [this](const std::string& m) { HandleRewardBasedVideoFailedToLoad(m); }));
  m_unsubscribe.push_back(subscribe(v.events.opening, [this] { HandleRewardBasedVideoOpened(); }));
  m_unsubscribe.push_back(subscribe(v.started, [this] { HandleRewardBasedVideoStarted(); }));
  m_unsubscribe.push_back(
      subscribe(v.rewarded, [this](const eng::AdReward& r) { HandleRewardBasedVideoRewarded(r); }));
  m_unsubscribe.push_back(subscribe(v.events.closed, [this] { HandleRewardBasedVideoClosed(); }));
  m_unsubscribe.push_back(
      subscribe(v.events.leavingApplication, [this] { HandleRewardBasedVideoLeftApplication(); }));
  // The first video: afterwards each close asks for the next one. A video
  // still loaded from an earlier visit is kept.
  if (!v.isLoaded()) RequestRewardBasedVideo();
}

void Admobs::unsubscribeAll() {
  for (auto& undo : m_unsubscribe) undo();
  m_unsubscribe.clear();
}

void Admobs::onDestroy() {
  unsubscribeAll();
  if (interstitial) interstitial->destroy();
  interstitial.reset();
  rewardBasedVideo = nullptr;
}

void Admobs::remap(const eng::CloneMap& m) {
  thuong = m.map(thuong);
  ads = m.map(ads);
  // A clone makes its own subscriptions and its own interstitial.
  m_unsubscribe.clear();
  interstitial.reset();
  rewardBasedVideo = nullptr;
}

void Admobs::RequestInterstitial() {
  eng::AdSdk* s = sdk();
  if (!s) return;
  // The earlier interstitial, if any, stops talking to us.
  if (interstitial) interstitial->destroy();
  interstitial = s->makeInterstitial(AdsConfig::interstitialUnitId());
  eng::AdEvents& ev = interstitial->events;
  // The handlers hold the advert weakly: the subscription lives inside it.
  std::weak_ptr<eng::InterstitialAd> ad = interstitial;
  ev.loaded.subscribe([this] { HandleOnAdLoaded(); });
  ev.failedToLoad.subscribe([this](const std::string& m) { HandleOnAdFailedToLoad(m); });
  ev.opening.subscribe([this] { HandleOnAdOpened(); });
  ev.closed.subscribe([this, ad] {
    // Only the current interstitial is ours to destroy.
    if (ad.lock() == interstitial) HandleOnAdClosed();
  });
  ev.leavingApplication.subscribe([this] { HandleOnAdLeavingApplication(); });
  interstitial->load(eng::AdRequest{});
  eng::Log::info("Leule");
}

void Admobs::ShowAds() {
  if (interstitial && interstitial->isLoaded()) {
    interstitial->show();
    eng::Log::info("Showroi");
  }
}

void Admobs::RequestRewardBasedVideo() {
  if (!rewardBasedVideo) return;
  rewardBasedVideo->load(eng::AdRequest{}, AdsConfig::rewardedVideoUnitId());
}

void Admobs::RewardShow() {
  if (rewardBasedVideo && rewardBasedVideo->isLoaded()) rewardBasedVideo->show();
}

void Admobs::HandleRewardBasedVideoLoaded() {}

void Admobs::HandleRewardBasedVideoFailedToLoad(const std::string& message) {
  eng::Log::info("HandleRewardBasedVideoFailedToLoad event received with message: " + message);
}

void Admobs::HandleRewardBasedVideoOpened() { eng::Log::info("HandleRewardBasedVideoOpened event received"); }

void Admobs::HandleRewardBasedVideoStarted() { eng::Log::info("HandleRewardBasedVideoStarted event received"); }

void Admobs::HandleRewardBasedVideoRewarded(const eng::AdReward&) {
  // Whatever the SDK says the reward is, a watched video pays 500.
  keys::gold.add(engine().prefs(), kRewardGold);
  if (eng::GameObject* t = thuong.get()) t->setActive(true);
  if (eng::GameObject* a = ads.get(); a && a->activeInHierarchy()) a->setActive(false);
}

void Admobs::HandleRewardBasedVideoClosed() { RequestRewardBasedVideo(); }

void Admobs::HandleRewardBasedVideoLeftApplication() {
  eng::Log::info("HandleRewardBasedVideoLeftApplication event received");
}

void Admobs::HandleOnAdClosed() {
  if (interstitial) interstitial->destroy();
  interstitial.reset();
}

}  // namespace reef
