#pragma once
// Outside pages: the developer's other games, the privacy policy and a
// second store page of the game.
#include "engine/core/GameObject.h"

namespace reef {

class MoreGame final : public eng::Behaviour<MoreGame> {
public:
  /// Opens the developer's page in the store.
  void More();
  /// Opens the privacy policy page.
  void Privacy();
  /// Opens the second store page of the game.
  void Rate();
};

}  // namespace reef
