#pragma once
// UI input (frame step 1): a press lands on the topmost interactable button
// under it (the press is consumed) or else on every active tap area. The
// topmost button is the one drawn last: highest sorting order, then latest in
// the hierarchy walk.
#include <vector>

#include "engine/core/Engine.h"

namespace eng {

class UiButton;
class TapArea;

class UiInputSystem final : public EngineSystem {
public:
  void onAttach(Engine& e) override;
  void onComponentEnabled(Component& c) override;
  void onComponentDisabled(Component& c) override;
  void onInput(Engine& e) override;

  std::size_t buttonCount() const { return m_buttons.size(); }

private:
  std::vector<UiButton*> m_buttons;
  std::vector<TapArea*> m_taps;
};

}  // namespace eng
