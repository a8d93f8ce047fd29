#pragma once
// The shop's way out and its video offers: the home button and the back key
// both return to the home menu, without a cue. A watched video of the
// advertising SDK (showAds) or a finished one of the video SDK (myAds) pays
// gold, shows the reward popup `thuong` and closes the offer popup `ads`.
#include "engine/core/GameObject.h"
#include "game/ads/Admobs.h"

namespace reef {

class shopScenes final : public eng::Behaviour<shopScenes> {
public:
  eng::ObjectHandle thuong;  // the reward popup
  eng::ObjectHandle ads;     // the popup that offers a video
  eng::Ref<Admobs> myads;    // whose rewarded video showAds plays

  void update() override;
  void remap(const eng::CloneMap& m) override;
  /// Loads the home menu.
  void HomeButoon();
  /// The advertising SDK's rewarded video, if one has loaded (it pays 500).
  void showAds();
  /// A video of the video SDK; a finished one pays 50 gold.
  void myAds();
  /// Hides the offer popup.
  void candcleAds();
};

}  // namespace reef
