#pragma once
// One level of the map as the scene sets it up: its button and stars badge,
// its number, whether it starts unlocked, and the result read from the store.
#include "engine/core/Handle.h"
#include "engine/render/SpriteRenderer.h"
#include "game/progression/LevelSettings.h"

namespace reef {

struct LevelList {
  /// The level's button; its world-space bounding box is the tap target.
  eng::Ref<eng::SpriteRenderer> LevelObject;
  /// The level's stars badge.
  eng::Ref<eng::SpriteRenderer> Stats;
  /// The level's number: suffix of its stored keys and of its scene name "LV" + n.
  int LevelIndex = 0;
  /// True when the level may be played; the scene's value is the starting state.
  bool unlocked = false;
  /// Overwritten from the store when the level has a stored result.
  bool isFinished = false;
  /// Best star count, 0 to 3; overwritten from the store when present.
  int starsCount = 0;
  LevelSettings levelSettings;
};

}  // namespace reef
