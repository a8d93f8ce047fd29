#pragma once
// A label that shows the stored money every frame.
#include "engine/core/GameObject.h"
#include "engine/render/Ui.h"

namespace reef {

class MoneyUpdate final : public eng::Behaviour<MoneyUpdate> {
public:
  eng::Ref<eng::UiText> Money;  // the label
  int gold = 0;                 // the money shown

  void update() override;
  void remap(const eng::CloneMap& m) override { Money = m.map(Money); }
};

}  // namespace reef
