#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"

namespace eng {

// The body exists exactly while the collider is enabled on an active object,
// so a disabled collider cannot take part in contacts or queries.
void Collider2D::onEnable() {
  if (PhysicsWorld* w = PhysicsWorld::of(engine())) w->attach(*this);
}

void Collider2D::onDisable() {
  if (!m_body) return;
  if (PhysicsWorld* w = PhysicsWorld::of(engine())) w->detach(*this);
}

void Collider2D::onDestroy() { onDisable(); }

void Collider2D::markDirty() {
  if (!m_body) return;  // not in a world: the shape is built when it joins
  if (PhysicsWorld* w = PhysicsWorld::of(engine())) w->refresh(*this);
}

}  // namespace eng
