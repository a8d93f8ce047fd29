#pragma once
// Moves the player toward the held pointer (a finger, or the mouse on the
// desktop) at `speed`, inside `area`. Only a hold that began off the UI
// steers, and nothing moves while `stopWhenShown` (the game-over panel) is up.
#include "engine/core/GameObject.h"

namespace reef {

class PlayerMove final : public eng::Behaviour<PlayerMove> {
public:
  float speed = 4;  // world units per second
  eng::Rect area{-8, -4.5f, 8, 4.5f};
  eng::ObjectHandle stopWhenShown;

  void update() override;

private:
  bool m_steering = false;
};

}  // namespace reef
