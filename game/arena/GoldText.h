#pragma once
// Shows the stored wallet on its own label every frame.
#include "engine/core/GameObject.h"

namespace eng {
class UiText;
}

namespace reef {

class GoldText final : public eng::Behaviour<GoldText> {
public:
  eng::UiText* _lb = nullptr;
  void onStart() override;
  void update() override;
  void remap(const eng::CloneMap&) override { _lb = nullptr; }
};

}  // namespace reef
