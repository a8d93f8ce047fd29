/*
 * Starts a rewarded video and leaves the payout to a callback that the SDK runs with the result,
 * so a true return does not mean that gold was paid.
 */
#include "game/ads/VideoReward.h"

#include <cstring>

#include "engine/ads/AdServices.h"
#include "engine/core/Engine.h"
#include "game/persistence/PrefKeys.h"

namespace reef {

bool VideoReward::show(eng::Engine& e, const std::string& placement, eng::ObjectHandle owner,
                       std::function<void()> onPaid) {
  eng::AdServices* s = eng::AdServices::find(e);
  eng::VideoAdSdk* sdk = s ? s->videos() : nullptr;
  // Readiness is asked of the default placement, whichever one is shown.
  if (!sdk || !sdk->isReady()) return false;
  // The engine is captured by reference and must outlive the video. The gold does not depend on
  // owner; only onPaid does.
  sdk->show(placement, [&e, owner, paid = std::move(onPaid)](eng::ShowResult r) {
    if (std::strcmp(eng::showResultName(r), "Finished") != 0) return;
    keys::gold.add(e.prefs(), kRewardGold);
    if (owner.get() && paid) paid();
  });
  return true;
}

}  // namespace reef
