/*
 * InitWeb sets up the net for its level and starts two independent clocks: one switches the
 * collider off, the other runs the scale tween and then destroys the object. In between, each fish
 * entering the trigger is hit for dame.
 */
#include "game/arena/WebControl.h"

#include "engine/core/Engine.h"
#include "engine/physics/Physics.h"
#include "engine/render/SpriteRenderer.h"
#include "game/arena/ByLevel.h"
#include "game/arena/FishControl.h"

namespace reef {

void WebControl::onCreate() {
  _sprite = gameObject().getComponent<eng::SpriteRenderer>();
  _Collider = gameObject().getComponent<eng::CircleCollider2D>();
}

void WebControl::InitWeb(int level) {
  if (_sprite)
    if (const eng::Sprite* s = byLevel(ListWeb, level)) _sprite->sprite = *s;
  if (_Collider)
    if (const float* r = byLevel(ListRadius, level)) _Collider->setRadius(*r);
  // Damage equals the level up to 7 and stays there: level 3 gives 3, level 10 gives 7.
  dame = level < 8 ? level : 7;
  invoke("DisableCollision", 0.1, [this] { DisableCollision(); });
  engine().tweenScale(gameObject(), {1, 1, 0}, 0.4f, eng::Ease::EaseOutElastic,
                      [self = refAs<WebControl>()] {
                        // The net may be gone before the tween ends, hence the test.
                        if (self) self->engine().destroy(&self->gameObject(), 0.5);
                      });
}

void WebControl::DisableCollision() {
  if (_Collider) _Collider->setEnabled(false);
}

void WebControl::onTriggerEnter2D(eng::Collider2D& other) {
  // Drops a contact that arrives after DisableCollision.
  if (!_Collider || !_Collider->enabled()) return;
  eng::GameObject& g = other.gameObject();
  if (g.tag() != "fish") return;
  if (auto* f = g.getComponent<FishControl>()) f->hitDame(dame, handle());
}

}  // namespace reef
