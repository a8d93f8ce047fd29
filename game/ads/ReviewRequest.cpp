/*
 * Derives a play count from the stored one and, past the first, passes the request to the
 * referenced AndroidReview; an empty reference asks nothing.
 */
#include "game/ads/ReviewRequest.h"

#include "engine/core/Engine.h"
#include "engine/platform/Platform.h"
#include "game/ads/AndroidReview.h"
#include "game/persistence/PrefKeys.h"
#include "game/persistence/Saturating.h"

namespace reef {

void ReviewRequest::onStart() {
  eng::Engine& e = engine();
  if (!e.hasPlatform() || e.platform().platformId() != eng::PlatformId::IPhone) return;
  // A stored 0 gives 1 and asks nothing; a stored 1 gives 2 and asks.
  playtime = sat::add(keys::PlayTime.get(e.prefs()), 1);
  if (playtime > 1)
    if (AndroidReview* r = review.get()) r->RequestReview();
}

void ReviewRequest::remap(const eng::CloneMap& m) { review = m.map(review); }

}  // namespace reef
