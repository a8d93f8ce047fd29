/*
 * Creates both review objects, AndroidReview first because ReviewRequest is given a reference to
 * it.
 */
#include "content/ReviewPrompt.h"

#include "game/ads/AndroidReview.h"
#include "game/ads/ReviewRequest.h"

namespace reef {

void addReviewPrompt(eng::Engine& e) {
  auto& review = e.createObject("AndroidReview").addComponent<AndroidReview>();
  e.createObject("ReviewRequest").addComponent<ReviewRequest>().review = review.refAs<AndroidReview>();
}

}  // namespace reef
