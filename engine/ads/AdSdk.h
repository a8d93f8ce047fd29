#pragma once
// The advertising SDK the game shows banners, interstitials and rewarded
// videos from. It lives outside the game; the host hands one in through
// AdServices. Every event reaches its handlers on the main thread, from
// update(), which the frame loop calls once a frame: never from inside the
// call that loaded or showed the advert.
#include <memory>
#include <string>

#include "engine/ads/AdEvent.h"

namespace eng {

class Engine;

/// An advert request; the game builds them with no options.
struct AdRequest {};

/// The SDK's standard banner size, in device-independent points.
struct AdSize {
  int width = 320, height = 50;
  static AdSize standardBanner() { return {}; }
};

enum class AdPosition { Top, Bottom };

/// What a rewarded video says it pays (the game ignores both).
struct AdReward {
  std::string type;
  double amount = 0;
};

/// The events every advert kind raises.
struct AdEvents {
  AdEvent<> loaded;
  AdEvent<const std::string&> failedToLoad;  // the SDK's message
  AdEvent<> opening;
  AdEvent<> closed;
  AdEvent<> leavingApplication;
};

class BannerView {
public:
  virtual ~BannerView() = default;
  virtual void load(const AdRequest& request) = 0;
  /// Shows the banner (at once, or as soon as it has loaded).
  virtual void show() = 0;
  virtual void hide() = 0;
  virtual void destroy() = 0;
  AdEvents events;
};

class InterstitialAd {
public:
  virtual ~InterstitialAd() = default;
  virtual void load(const AdRequest& request) = 0;
  virtual bool isLoaded() const = 0;
  /// Shows a loaded interstitial; does nothing otherwise.
  virtual void show() = 0;
  /// Frees the advert; it raises nothing afterwards.
  virtual void destroy() = 0;
  AdEvents events;
};

/// The one rewarded-video object the SDK shares with the whole application.
class RewardBasedVideoAd {
public:
  virtual ~RewardBasedVideoAd() = default;
  virtual void load(const AdRequest& request, const std::string& unitId) = 0;
  virtual bool isLoaded() const = 0;
  /// Shows a loaded video; does nothing otherwise.
  virtual void show() = 0;
  AdEvents events;
  AdEvent<> started;
  /// Raised when the video was watched to the end, before it closes.
  AdEvent<const AdReward&> rewarded;
};

class AdSdk {
public:
  virtual ~AdSdk() = default;
  virtual void initialize(const std::string& appId) = 0;
  virtual RewardBasedVideoAd& rewardBasedVideo() = 0;
  virtual std::shared_ptr<InterstitialAd> makeInterstitial(const std::string& unitId) = 0;
  /// The SDK keeps every banner it makes until the application ends.
  virtual std::shared_ptr<BannerView> makeBanner(const std::string& unitId, AdSize size, AdPosition position) = 0;
  /// Delivers what happened since the last frame (loads, plays, closes).
  virtual void update(Engine&) {}
};

}  // namespace eng
