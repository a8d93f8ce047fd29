/*
 * Shows the game-over panel and its text when a collider tagged DeadZone enters the trigger; other
 * tags are ignored.
 */
#include "game/progression/Collide.h"

#include "engine/core/Log.h"
#include "engine/physics/Physics.h"

namespace reef {

void Collide::onTriggerEnter3D(eng::BoxCollider3D& other) {
  if (other.gameObject().tag() != "DeadZone") return;
  eng::Log::info("Chetroi");
  if (eng::GameObject* panel = GameoverPanel.get()) panel->setActive(true);
  if (gameover) gameover->text = "Try Again";
}

}  // namespace reef
