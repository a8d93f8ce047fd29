#pragma once
// A plain character chooser: stores the chosen number with no unlock check.
#include "engine/core/GameObject.h"

namespace reef {

class CharacterChoose final : public eng::Behaviour<CharacterChoose> {
public:
  int character = 0;  // "Character" as read on the first frame

  void onStart() override;
  /// Stores `character` under "Character" and saves at once.
  void Choose(int character);
};

}  // namespace reef
