#pragma once
// The advert identifiers, set by the build (CMake cache variables
// REEF_ADS_APP_ID, REEF_ADS_BANNER_UNIT, REEF_ADS_INTERSTITIAL_UNIT,
// REEF_ADS_REWARDED_UNIT and REEF_VIDEO_ADS_PLACEMENT); the code spells none.

namespace reef {

class AdsConfig {
public:
  /// The advertising SDK's application identifier.
  static const char* appId();
  static const char* bannerUnitId();
  static const char* interstitialUnitId();
  static const char* rewardedVideoUnitId();
  /// The video SDK's placement for rewarded videos.
  static const char* videoPlacement();
};

}  // namespace reef
