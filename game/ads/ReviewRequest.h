#pragma once
// On iOS only, asks for a review once the stored play counter ("PlayTime",
// read with 0) is at least 1. The counter is not written back.
#include "engine/core/GameObject.h"

namespace reef {

class AndroidReview;

class ReviewRequest final : public eng::Behaviour<ReviewRequest> {
public:
  /// The stored play counter plus one, from the first frame.
  int playtime = 0;
  /// The component that runs the exchange (scene configuration).
  eng::Ref<AndroidReview> review;

  void onStart() override;
  void remap(const eng::CloneMap& m) override;
};

}  // namespace reef
