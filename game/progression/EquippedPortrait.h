#pragma once
// A picture of the equipped character: every frame its image shows the sprite
// `spritePrefix` + the stored "Character" (character 0 while the stored
// number is no character), so a button showing it follows each choice.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Ui.h"

namespace reef {

class EquippedPortrait final : public eng::Behaviour<EquippedPortrait> {
public:
  std::string spritePrefix;      // the characters' sprites are this plus their number
  eng::Ref<eng::UiImage> image;  // the picture

  void update() override;
  void remap(const eng::CloneMap& m) override { image = m.map(image); }
  /// The character shown since the last frame.
  int shown() const { return m_shown; }

private:
  int m_shown = -1;
};

}  // namespace reef
