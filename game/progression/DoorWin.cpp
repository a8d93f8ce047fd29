/*
 * Turns the player's touch into a recorded win, then hands the scene to GameEnd; other tags are
 * ignored.
 */
#include "game/progression/DoorWin.h"

#include "engine/core/Engine.h"
#include "engine/physics/Physics.h"
#include "game/progression/GameEnd.h"

namespace reef {

void DoorWin::onTriggerEnter3D(eng::BoxCollider3D& other) {
  if (other.gameObject().tag() != "Player") return;
  if (finish) finish->RecordWin();
  GameEnd::EndLevel(engine(), "Win");
}

}  // namespace reef
