#pragma once
// A rewarded video of the video SDK, as the menus' buttons start it: nothing
// happens unless the SDK is ready; a video that reports "Finished" pays 50
// gold into the store and then runs onPaid, as long as the object `owner`
// still exists (the menu that asked may be gone by then); "Skipped" and
// "Failed" change nothing.
#include <functional>
#include <string>

#include "engine/core/Handle.h"

namespace eng {
class Engine;
}

namespace reef {

class VideoReward {
public:
  static constexpr int kRewardGold = 50;
  /// Shows a video of `placement` (empty: the SDK's default placement); false when none could start.
  static bool show(eng::Engine& e, const std::string& placement, eng::ObjectHandle owner,
                   std::function<void()> onPaid = {});
};

}  // namespace reef
