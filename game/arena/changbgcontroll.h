#pragma once
// The background wipe after a level-up: fills in the next level's picture
// over about four seconds, then makes it the arena's background.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"

namespace eng {
class SpriteRenderer;
class UiImage;
}  // namespace eng

namespace reef {

class changbgcontroll final : public eng::Behaviour<changbgcontroll> {
public:
  std::vector<eng::Sprite> _psr;
  eng::UiImage* _img = nullptr;
  eng::Ref<eng::SpriteRenderer> _bg;
  void onEnable() override;
  void update() override;
  void remap(const eng::CloneMap&) override { _img = nullptr; }
  /// The background of the stored level: entry (level + 1) mod 4.
  int index() const;
};

}  // namespace reef
