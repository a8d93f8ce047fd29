#pragma once
// The five pictures of one level on the map: its button while unlocked and
// while locked, and its stars badge for one, two and three stars.
#include "engine/render/Sprite.h"

namespace reef {

struct LevelSettings {
  eng::Sprite LevelUnlocked;
  eng::Sprite LevelLocked;
  eng::Sprite OneStar;
  eng::Sprite TwoStars;
  eng::Sprite ThreeStars;
};

}  // namespace reef
