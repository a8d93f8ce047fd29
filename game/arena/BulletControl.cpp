#include "game/arena/BulletControl.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/physics/Physics.h"
#include "engine/render/SpriteRenderer.h"
#include "game/arena/FishControl.h"

namespace reef {
namespace {
// Entry L - 1 of a per-level list; levels stay within 1..9, the clamp only
// keeps a short list from being read out of range.
template <class T>
const T* byLevel(const std::vector<T>& list, int level) {
  if (list.empty()) return nullptr;
  const int i = std::clamp(level - 1, 0, static_cast<int>(list.size()) - 1);
  return &list[static_cast<std::size_t>(i)];
}
}  // namespace

void BulletControl::onCreate() { _sprite = gameObject().getComponent<eng::SpriteRenderer>(); }

void BulletControl::InitBullet(int level, eng::Transform& Gun, eng::Vec2 target) {
  if (_sprite)
    if (const eng::Sprite* s = byLevel(ListBullet, level)) _sprite->sprite = *s;
  eng::Transform& t = transform();
  t.setUp(Gun.up());
  const eng::Vec3 p = t.position();
  const float duration = speed * eng::Vec2::distance(target, p.xy());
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

void WebControl::onCreate() {
  _sprite = gameObject().getComponent<eng::SpriteRenderer>();
  _Collider = gameObject().getComponent<eng::CircleCollider2D>();
}

void WebControl::InitWeb(int level) {
  if (_sprite)
    if (const eng::Sprite* s = byLevel(ListWeb, level)) _sprite->sprite = *s;
  if (_Collider)
    if (const float* r = byLevel(ListRadius, level)) _Collider->setRadius(*r);
  dame = level < 8 ? level : 7;
  invoke("DisableCollision", 0.1, [this] { DisableCollision(); });
  engine().tweenScale(gameObject(), {1, 1, 0}, 0.4f, eng::Ease::EaseOutElastic,
                      [self = refAs<WebControl>()] {
                        if (self) self->engine().destroy(&self->gameObject(), 0.5);
                      });
}

void WebControl::DisableCollision() {
  if (_Collider) _Collider->setEnabled(false);
}

void WebControl::onTriggerEnter2D(eng::Collider2D& other) {
  if (!_Collider || !_Collider->enabled()) return;
  eng::GameObject& g = other.gameObject();
  if (g.tag() != "fish") return;
  if (auto* f = g.getComponent<FishControl>()) f->hitDame(dame, handle());
}

}  // namespace reef
