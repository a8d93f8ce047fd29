#pragma once
// Scales a sprite so that it covers the main camera's whole view as the
// window changes size (backgrounds).
#include "engine/core/GameObject.h"

namespace reef {

class CoverView final : public eng::Behaviour<CoverView> {
public:
  void onEnable() override { fit(); }
  void update() override { fit(); }
  void fit();
};

}  // namespace reef
