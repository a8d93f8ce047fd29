/*
 * Makes a single attempt to show the interstitial; an empty reference is skipped.
 */
#include "game/ads/Adview.h"

namespace reef {

void Adview::onStart() {
  if (admobs) admobs->ShowAds();
}

}  // namespace reef
