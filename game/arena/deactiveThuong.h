#pragma once
// A notice that hides itself 0.8 s after each time it is shown.
#include "engine/core/GameObject.h"

namespace reef {

class deactiveThuong final : public eng::Behaviour<deactiveThuong> {
public:
  static constexpr double kShownSeconds = 0.8;
  void onEnable() override;
  /// Hides the notice (the delayed call).
  void deactive();
};

}  // namespace reef
