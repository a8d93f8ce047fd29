#pragma once
// The level map: on creation it reads every level's stored result, unlocks
// the entry after each finished one, paints buttons and stars badges and
// tells the camera where to open; every frame a short tap on an unlocked
// level starts loading its scene "LV" + n and remembers the camera position.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "game/progression/CameraControls.h"
#include "game/progression/LevelList.h"

namespace reef {

class LevelSelectionLogic final : public eng::Behaviour<LevelSelectionLogic> {
public:
  /// The levels in unlock order. Fill it before the object is activated:
  /// the map is built on creation.
  std::vector<LevelList> levelList;
  /// World position of the pointer in the last frame it was held.
  eng::Vec2 touchPos;
  /// The main camera's controller, found on creation.
  eng::Ref<CameraControls> cam;
  /// How long the pointer has been held in the current press, seconds.
  float touchTime = 0;
  /// Longest press that still counts as a tap.
  static constexpr float reactTime = 0.25f;
  /// True once a level has been selected and its scene load started.
  bool text = false;
  /// True in the game's map: an entry whose scene "LV" + n is not built stays
  /// locked (the map may show more islands than the game has levels yet).
  bool lockUnbuilt = false;

  void onCreate() override;
  void update() override;

private:
  void select();
  bool m_pressedHere = false;    // the current press began while this map ran
  bool m_pressOnButton = false;  // the current press landed on a UI button
};

}  // namespace reef
