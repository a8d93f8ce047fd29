#include "game/arena/WaveControl.h"

#include "engine/core/Engine.h"
#include "engine/physics/Physics.h"
#include "game/arena/FishControl.h"
#include "game/arena/FishManage.h"

namespace reef {

void WaveControl::update() {
  eng::Transform& t = transform();
  t.setPosition(t.position() - t.right() * (speed * engine().time().smoothDeltaTime));
}

void WaveControl::onTriggerEnter2D(eng::Collider2D& other) {
  eng::GameObject& g = other.gameObject();
  if (g.tag() != "fish") return;
  if (auto* f = g.getComponent<FishControl>()) f->CollisionWithWave();
}

void WaveControl::onBecameInvisible() {
  if (FishManage::Instance) FishManage::Instance->BonusTime();
  // The instance stays in the scene, inactive.
  gameObject().setActive(false);
}

}  // namespace reef
