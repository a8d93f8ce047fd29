#pragma once
// The prize panel: on its first frame it draws a money prize and a soul prize
// scaled by the stored play count ("PlayTime", read with 1): money from 10 p
// up to but excluding 500 p, soul from 10 p up to but excluding 50 p. Double
// doubles both, once; Save pays them into "MONEY" and "SOUL" and saves the
// store (each call pays again: the panel decides what follows a Save).
#include "engine/core/GameObject.h"

namespace eng {
class UiText;
}

namespace reef {

class Prize final : public eng::Behaviour<Prize> {
public:
  static constexpr int kMoneyLowPerPlay = 10, kMoneyHighPerPlay = 500;
  static constexpr int kSoulLowPerPlay = 10, kSoulHighPerPlay = 50;
  /// The largest play count the draws scale by: above it the money bound
  /// would pass the int range. A stored count below 0 counts as 0.
  static constexpr int kMaxPlayCount = 2147483647 / kMoneyHighPerPlay;

  int goldprize = 0;
  int soulprize = 0;
  eng::Ref<eng::UiText> goldnumber;  // shows goldprize (scene configuration)
  eng::Ref<eng::UiText> soulnumber;  // shows soulprize (scene configuration)
  bool doubletime = false;

  void onStart() override;
  void update() override;
  void remap(const eng::CloneMap& m) override;

  /// Doubles both prizes the first time; later calls do nothing.
  void Double();
  /// Adds both prizes to the stored balances (held at the int limits) and saves.
  void Save();
};

}  // namespace reef
