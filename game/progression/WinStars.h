#pragma once
// The win screen's stars and time: on its first frame it shows as many full
// stars as the last won level earned, the rest empty, and the time taken.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Ui.h"

namespace reef {

class WinStars final : public eng::Behaviour<WinStars> {
public:
  eng::Ref<eng::UiImage> stars[3];
  std::string fullSprite = "ui_star";
  std::string emptySprite = "ui_star_empty";
  eng::Ref<eng::UiText> caption;  // "Level n  -  t s"

  void onStart() override;
};

}  // namespace reef
