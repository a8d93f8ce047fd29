#pragma once
// A label that shows the stored gold every frame.
#include "engine/core/GameObject.h"
#include "engine/render/Ui.h"

namespace reef {

class GoldCount final : public eng::Behaviour<GoldCount> {
public:
  void onStart() override { m_label = gameObject().getRef<eng::UiText>(); }
  void update() override;
  void remap(const eng::CloneMap&) override { m_label.reset(); }

private:
  eng::Ref<eng::UiText> m_label;
};

}  // namespace reef
