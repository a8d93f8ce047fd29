#include "game/scenes/ButtonStartControl.h"

#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"
#include "game/ads/VideoReward.h"
#include "game/sound/AudioControl.h"

namespace reef {

void ButtonStartControl::Play() {
  engine().loadScene("Play");
  if (AudioControl::Instance) AudioControl::Instance->clickButton();
}

void ButtonStartControl::Shop() {
  engine().loadScene("Shop");
  if (AudioControl::Instance) AudioControl::Instance->clickButton();
}

// The address is build configuration (REEF_STORE_URL).
void ButtonStartControl::rate() { engine().platform().openUrl(REEF_STORE_URL); }

// Pays and nothing else: the home menu shows no wallet.
void ButtonStartControl::showAds() { VideoReward::show(engine(), "", gameObject().handle()); }

}  // namespace reef
