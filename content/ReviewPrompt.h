#pragma once
// The store review prompt of a scene: an object "AndroidReview" that asks the
// store for its review dialog when the scene starts, and the iOS play-count
// gate "ReviewRequest" wired to it.
#include "engine/core/Engine.h"

namespace reef {

void addReviewPrompt(eng::Engine& e);

}  // namespace reef
