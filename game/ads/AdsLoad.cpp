/*
 * Starts the interstitial's loading early, and does nothing when the reference is empty.
 */
#include "game/ads/AdsLoad.h"

namespace reef {

void AdsLoad::onStart() {
  if (Admob) Admob->RequestInterstitial();
}

}  // namespace reef
