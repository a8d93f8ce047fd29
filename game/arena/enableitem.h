#pragma once
// Greys out an item button and stops it reacting while a gold multiplier
// runs; it turns white and reacts again once the multiplier is back to 1.
#include "engine/core/GameObject.h"
#include "engine/render/Ui.h"

namespace reef {

class enableitem final : public eng::Behaviour<enableitem> {
public:
  eng::Ref<eng::UiButton> _box;  // the button's touch target, on its own object
  eng::Ref<eng::UiImage> _spr;   // the button's picture, on its own object

  static constexpr eng::Color kGrey{0.3f, 0.3f, 0.3f, 1};
  static constexpr eng::Color kWhite{1, 1, 1, 1};

  void onStart() override;
  void update() override;
  void remap(const eng::CloneMap&) override {
    _box.reset();
    _spr.reset();
  }
};

}  // namespace reef
