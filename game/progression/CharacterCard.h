#pragma once
// The look of one character's card on the status screen, following the store
// every frame: while the character is locked its portrait and equip button are
// dimmed and its lock mark shown; while it is the equipped one its highlight is shown.
#include "engine/core/GameObject.h"
#include "engine/render/Ui.h"

namespace reef {

class CharacterCard final : public eng::Behaviour<CharacterCard> {
public:
  int number = 0;                    // the character's number
  eng::Ref<eng::UiImage> portrait;     // dimmed while locked
  eng::Ref<eng::UiImage> equipButton;  // dimmed while locked
  eng::ObjectHandle lockMark;        // shown while locked
  eng::ObjectHandle equippedMark;    // shown while equipped
  /// The portrait's and the equip button's tint while locked.
  eng::Color lockedTint{0.35f, 0.4f, 0.5f, 1};

  void update() override;
  void remap(const eng::CloneMap& m) override {
    portrait = m.map(portrait);
    equipButton = m.map(equipButton);
    lockMark = m.map(lockMark);
    equippedMark = m.map(equippedMark);
  }
  /// Whether the character showed as locked in the last frame.
  bool locked() const { return m_locked; }

private:
  bool m_locked = false;
};

}  // namespace reef
