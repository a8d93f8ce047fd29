#pragma once
// The score text of a kill: it rises over the dead fish. It only shows the
// payment: the wallet has credited the gold in the frame of the kill.
#include "engine/core/GameObject.h"

namespace eng {
class Camera;
class UiText;
}  // namespace eng

namespace reef {

class effScoreTextControl final : public eng::Behaviour<effScoreTextControl> {
public:
  eng::Camera* uiCam = nullptr;
  eng::Ref<eng::UiText> _lb;

  void remap(const eng::CloneMap& map) override;
  /// Shows "+gold" (with "xN" under a multiplier) over the world point _trs; it is gone 0.8 s later.
  void InitEffScore(eng::Vec3 _trs, int gold);
};

}  // namespace reef
