/*
 * Moves the bomb to the pointer's world point before testing for the release, so the blast is
 * centred where the pointer was let go. The explosion gathers the colliders in range, damages the
 * fish among them, leaves a timed effect and destroys the bomb.
 */
#include "game/arena/BoomControl.h"

#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/arena/FishControl.h"
#include "game/sound/AudioControl.h"

namespace reef {

void BoomControl::update() {
  eng::Engine& e = engine();
  const eng::Vec2 p = e.input().pointerPosition();
  // Without a main camera the last world point is kept, so the bomb stays where it was.
  if (eng::Camera* cam = eng::Camera::main(e)) _posMouse = cam->screenToWorldPoint({p.x, p.y, 0});
  transform().setPosition({_posMouse.x, _posMouse.y, kDepth});
  if (e.input().pointerReleased()) explode();
}

void BoomControl::explode() {
  eng::Engine& e = engine();
  const eng::Vec3 at = transform().position();
  std::vector<eng::Collider2D*> found;
  if (auto* phys = eng::PhysicsWorld::of(e)) found = phys->overlapCircle(at.xy(), kRadius);
  if (AudioControl::Instance) AudioControl::Instance->boom();
  // Handles, because a hit may destroy what a later entry refers to.
  std::vector<eng::ObjectHandle> targets;
  for (eng::Collider2D* c : found) targets.push_back(c->handle());
  // The bomb passes its own handle as the attacker, so a fish found through two colliders is hurt
  // once: hitDame ignores a repeat from the same attacker.
  for (const eng::ObjectHandle& h : targets)
    if (eng::GameObject* g = h.get(); g && g->tag() == "fish")
      if (auto* f = g->getComponent<FishControl>()) f->hitDame(kDamage, handle());
  if (eng::GameObject* fx = e.instantiate(eff, at, 0)) e.destroy(fx, kEffectSeconds);
  e.destroy(&gameObject());
}

}  // namespace reef
