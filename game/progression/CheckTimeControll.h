#pragma once
// Pays the gold earned while the game was away: on its first frame, 10 gold
// for every whole minute since the stored last-seen time ("datetime"), while
// the wallet is below 200 and up to 200. It stores the last-seen time again
// then, when the application pauses and when it quits. Its object survives
// scene loads, so the pause and quit handling lasts for the rest of the run.
//
// A last-seen time in the future (the clock was set back) pays nothing, and a
// stored text that does not read as a last-seen time counts as now; both are
// replaced by the time now.
#include "engine/core/GameObject.h"

namespace reef {

class CheckTimeControll final : public eng::Behaviour<CheckTimeControll> {
public:
  static constexpr int kGoldPerMinute = 10;
  static constexpr int kRefillCap = 200;

  /// Whole minutes between the stored last-seen time and now, from the first frame.
  int timeEner = 0;

  void onStart() override;
  void onApplicationPause(bool paused) override;
  void onApplicationQuit() override;

private:
  void storeNow();
};

}  // namespace reef
