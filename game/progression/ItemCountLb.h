#pragma once
// A count label: shows every frame how many of the item stored under `_str`
// the player has, so it follows purchases and uses without further wiring.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Ui.h"
#include "game/persistence/PrefKeys.h"

namespace reef {

class ItemCountLb final : public eng::Behaviour<ItemCountLb> {
public:
  std::string _str;            // the item's count key
  eng::Ref<eng::UiText> _lb;   // its own label, found on its first frame

  void onStart() override;
  void update() override;
  void remap(const eng::CloneMap&) override {
    _lb.reset();
    m_item = nullptr;
  }

private:
  const IntKey* m_item = nullptr;  // the catalogue key of _str, looked up on the first frame
};

}  // namespace reef
