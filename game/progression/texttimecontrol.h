#pragma once
// Pays while its screen is open: its own label counts down from 59 to 0 once
// a second; the next second, if the wallet is below 200, it adds 10 gold (no
// cap: 195 becomes 205), shows the new gold on `_lb` and starts over. With
// 200 or more the countdown waits at 0 until the wallet falls below 200. One
// cycle takes 61 seconds; the countdown is not stored.
#include "engine/core/GameObject.h"
#include "engine/core/Task.h"

namespace eng {
class UiText;
}

namespace reef {

class texttimecontrol final : public eng::Behaviour<texttimecontrol> {
public:
  static constexpr float kCountdownSeconds = 60;
  static constexpr int kGoldPerCycle = 10;
  static constexpr int kPaysBelow = 200;

  /// The countdown, in seconds.
  float timequa = kCountdownSeconds;
  /// The label that shows the gold after a payment (scene configuration).
  eng::Ref<eng::UiText> _lb;
  /// The component's own label, found on the first frame; shows the countdown.
  eng::Ref<eng::UiText> _this;

  void onStart() override;
  void remap(const eng::CloneMap& m) override;

private:
  eng::Task countdown();
  void tick();
};

}  // namespace reef
