#pragma once
// The look of one character on the status screen: while it is locked its
// portrait is dimmed and its lock mark shown; once "CharacterUnlock" reaches
// its number the portrait is lit and the mark hidden. Follows the store every frame.
#include "engine/core/GameObject.h"
#include "engine/render/Ui.h"

namespace reef {

class CharacterLockView final : public eng::Behaviour<CharacterLockView> {
public:
  int number = 0;                    // the character's number
  eng::Ref<eng::UiImage> portrait;   // dimmed while locked
  eng::ObjectHandle lockMark;        // shown while locked
  /// The portrait's tint while locked.
  eng::Color lockedTint{0.35f, 0.4f, 0.5f, 1};

  void update() override;
  void remap(const eng::CloneMap& m) override {
    portrait = m.map(portrait);
    lockMark = m.map(lockMark);
  }
  /// Whether the character showed as locked in the last frame.
  bool locked() const { return m_locked; }

private:
  bool m_locked = false;
};

}  // namespace reef
