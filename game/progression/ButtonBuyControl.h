#pragma once
// A shop's buy button: a click buys one of the item stored under `_str` for
// `price` gold, or opens `popUp` when the gold is short.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Ui.h"

namespace reef {

class ButtonBuyControl final : public eng::Behaviour<ButtonBuyControl> {
public:
  std::string _str;          // the item's count key (one of the catalogue's item keys)
  int price = 0;             // gold
  eng::ObjectHandle popUp;   // shown when the gold is short
  eng::Ref<eng::UiText> _txt;  // optional: shows the gold after a purchase

  /// The buy button's click handler.
  void Click();
  void remap(const eng::CloneMap& m) override;
};

}  // namespace reef
