#pragma once
// The score text of a kill: it rises over the dead fish and pays the gold
// when its flight ends.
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
  void onDestroy() override;
  /// Shows "+gold" (with "xN" under a multiplier) over the world point _trs and pays on landing.
  void InitEffScore(eng::Vec3 _trs, int gold);

private:
  void pay();
  int m_gold = 0;
  bool m_pending = false;  // initialised and not paid yet
};

}  // namespace reef
