/*
 * Carries one shot from cannon to net: InitBullet sets the look and direction and starts a tween,
 * whose end calls arrive to spawn the net and destroy the bullet. The level travels in the
 * callback, so net and bullet use the same one.
 */
#include "game/arena/BulletControl.h"

#include "engine/core/Engine.h"
#include "engine/render/SpriteRenderer.h"
#include "game/arena/ByLevel.h"
#include "game/arena/WebControl.h"

namespace reef {

void BulletControl::onCreate() { _sprite = gameObject().getComponent<eng::SpriteRenderer>(); }

void BulletControl::InitBullet(int level, eng::Transform& Gun, eng::Vec2 target) {
  if (_sprite)
    if (const eng::Sprite* s = byLevel(ListBullet, level)) _sprite->sprite = *s;
  eng::Transform& t = transform();
  t.setUp(Gun.up());
  const eng::Vec3 p = t.position();
  // Here speed is seconds per unit, so a larger value flies slower: 0.1 over 5 units takes 0.5 s.
  const float duration = speed * eng::Vec2::distance(target, p.xy());
  // The callback holds a reference it can test instead of a bare this, so a bullet destroyed in
  // flight makes no net.
  engine().tweenMove(gameObject(), {target.x, target.y, p.z}, duration, eng::Ease::Linear,
                     [self = refAs<BulletControl>(), level] {
                       if (self) self->arrive(level);
                     });
}

void BulletControl::arrive(int level) {
  eng::Engine& e = engine();
  eng::Transform& t = transform();
  if (eng::GameObject* net = e.instantiate(_web, t.position(), 0)) {
    net->transform().setUp(t.up());
    if (auto* w = net->getComponent<WebControl>()) w->InitWeb(level);
  }
  e.destroy(&gameObject());
}

}  // namespace reef
