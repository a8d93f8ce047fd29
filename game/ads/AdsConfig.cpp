/*
 * Hands out identifiers fixed at compile time: each accessor returns its build macro as a C
 * string, so changing one needs a rebuild.
 */
#include "game/ads/AdsConfig.h"

namespace reef {

const char* AdsConfig::appId() { return REEF_ADS_APP_ID; }
const char* AdsConfig::bannerUnitId() { return REEF_ADS_BANNER_UNIT; }
const char* AdsConfig::interstitialUnitId() { return REEF_ADS_INTERSTITIAL_UNIT; }
const char* AdsConfig::rewardedVideoUnitId() { return REEF_ADS_REWARDED_UNIT; }
const char* AdsConfig::videoPlacement() { return REEF_VIDEO_ADS_PLACEMENT; }

}  // namespace reef
