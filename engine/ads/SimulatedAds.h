#pragma once
// Stand-ins for the two advert SDKs, for the desktop build and the tests. They
// draw with the game's own UI: the banner is a strip at the top of the screen,
// a full-screen advert is an overlay (object "AdOverlay", kept across scene
// loads) with a close button on the object "CloseAd". An advert loads
// `loadSeconds` after its request and plays for `playSeconds`; then it reports
// the outcome chosen for the run. Closing early is a skip: a rewarded video
// closed early pays nothing. With SimulatedOutcome::None no advert ever loads.
#include <memory>
#include <string>
#include <vector>

#include "engine/ads/AdSdk.h"
#include "engine/ads/AdServices.h"
#include "engine/ads/VideoAdSdk.h"

namespace eng {

/// How every simulated video ends.
enum class SimulatedOutcome { Finish, Skip, Fail, None };

struct SimulatedAdTiming {
  float loadSeconds = 0.5f;  // from a request to its loaded (or failed) event
  float playSeconds = 2.0f;  // a full-screen advert's length
};

class AdOverlay;

class SimulatedAdSdk final : public AdSdk {
public:
  SimulatedAdSdk(SimulatedOutcome outcome, SimulatedAdTiming timing, std::shared_ptr<AdOverlay> overlay);
  ~SimulatedAdSdk() override;

  void initialize(const std::string& appId) override;
  RewardBasedVideoAd& rewardBasedVideo() override;
  std::shared_ptr<InterstitialAd> makeInterstitial(const std::string& unitId) override;
  std::shared_ptr<BannerView> makeBanner(const std::string& unitId, AdSize size, AdPosition position) override;
  void update(Engine& e) override;

  // What the game asked for (tests and diagnostics).
  int initializeCount() const { return m_initializeCount; }
  const std::string& appId() const { return m_appId; }
  /// Loads asked of the shared rewarded video so far, and the unit of the last one.
  int rewardedVideoRequests() const;
  const std::string& rewardedVideoUnit() const;
  int interstitialsMade() const { return m_interstitialsMade; }
  int bannersMade() const { return static_cast<int>(m_banners.size()); }

  class Banner;
  class Interstitial;
  class Rewarded;

private:
  SimulatedOutcome m_outcome;
  SimulatedAdTiming m_timing;
  std::shared_ptr<AdOverlay> m_overlay;
  std::unique_ptr<Rewarded> m_rewarded;
  std::vector<std::weak_ptr<Interstitial>> m_interstitials;
  std::vector<std::shared_ptr<Banner>> m_banners;
  int m_initializeCount = 0;
  int m_interstitialsMade = 0;
  std::string m_appId;
};

class SimulatedVideoAdSdk final : public VideoAdSdk {
public:
  SimulatedVideoAdSdk(SimulatedOutcome outcome, SimulatedAdTiming timing, std::shared_ptr<AdOverlay> overlay);
  bool isReady() const override;
  void show(const std::string& placement, ResultCallback onResult) override;
  void update(Engine& e) override;
  using VideoAdSdk::show;

  /// Every placement shown so far ("" for the default placement).
  const std::vector<std::string>& shownPlacements() const { return m_shown; }

private:
  enum class Stage { Idle, Waiting, Playing, Refused };
  SimulatedOutcome m_outcome;
  SimulatedAdTiming m_timing;
  std::shared_ptr<AdOverlay> m_overlay;
  Stage m_stage = Stage::Idle;
  ResultCallback m_onResult;
  std::vector<std::string> m_shown;
};

/// Both simulated SDKs as the engine's advert services.
std::unique_ptr<AdServices> makeSimulatedAdServices(SimulatedOutcome outcome, SimulatedAdTiming timing = {});

}  // namespace eng
